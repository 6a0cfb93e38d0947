// Requests against loopback servers that misbehave: every fault is told in Spanish and
// says what is wrong; an answer is read within its size however it is compressed; a
// POST is never sent again by the network layer; a trickling answer meets a deadline.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/core/Exceptions.h"
#include "platform/net/HttpAnswerBody.h"
#include "platform/net/HttpExchange.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

// Passes the size explicitly so embedded zero bytes stay in the array; QByteArray built from a
// bare const char* stops at the first zero byte.
QByteArray Bytes(const char* data, int size) { return QByteArray(data, size); }

// A zlib stream ("Content-Encoding: deflate") of the bytes.
QByteArray Deflated(const QByteArray& bytes) { return qCompress(bytes, 9).mid(4); }

// Raw gzip members kept with their exact length, so that concatenating two tests a multi-member
// stream and cutting or extending one tests a damaged stream.
const QByteArray kGzipHola = Bytes(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\xc8\xcf\x49\x54\x00\x00\xae\x64\x60\x0a\x05\x00\x00\x00",
    25);
const QByteArray kGzipMundo = Bytes(
    "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x2d\xcd\x4b\xc9\x07\x00\x0f\x20\xb4\x65\x05\x00\x00\x00",
    25);

// Runs the bytes through THttpAnswerBody in pieces of pieceSize, so any decoder state kept across
// Feed calls is exercised at every split. For example, 25 bytes with pieceSize 7 are fed as 7, 7,
// 7 and 4. Returns the text, or "!" and the exception message if anything throws.
QString Decoded(const QByteArray& encoding, const QByteArray& bytes, qint64 max, int pieceSize) {
  THttpAnswerBody body(max);
  try {
    body.SetEncoding(encoding);
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize) body.Feed(bytes.mid(at, pieceSize));
    // Finish sits inside the try too, so an error it raises becomes the "!" text just like one
    // from SetEncoding or Feed.
    body.Finish();
  } catch (const Exception& e) {
    return QStringLiteral("!") + e.Message();
  }
  // Reached only when nothing threw; the decoded bytes are read as UTF-8.
  return QString::fromUtf8(body.Bytes());
}

// Every case runs at three piece sizes against a limit of 1 << 20 = 1048576 bytes. Errors are
// matched by prefix, so a message may carry more detail after the checked start.
TEST(HttpAnswerBodyTest, DecodesWithinTheLimitOrSaysWhatIsWrong) {
  // 8 << 20 = 8388608 bytes inflated from a small input, so the limit can only be hit by counting
  // the decoded output rather than the bytes received.
  const QByteArray bomb = Deflated(QByteArray(8 << 20, '\0'));  // 8 MB in a few KB
  const struct {
    const char* encoding;
    QByteArray bytes;
    QString expected;  // "!" and the start of the error
  } cases[] = {
      {"", "hola mundo", QStringLiteral("hola mundo")},
      {"identity", "hola mundo", QStringLiteral("hola mundo")},
      {"gzip", kGzipHola + kGzipMundo, QStringLiteral("hola mundo")},  // two members
      {"X-Gzip", kGzipHola, QStringLiteral("hola ")},
      {"deflate", Deflated("hola mundo"), QStringLiteral("hola mundo")},
      {"gzip", kGzipHola.left(20), QStringLiteral("!La respuesta comprimida del servidor está dañada")},
      {"gzip", "<html>no</html>", QStringLiteral("!La respuesta comprimida del servidor está dañada")},
      {"gzip", kGzipHola + "basura", QStringLiteral("!La respuesta comprimida del servidor está dañada")},
      {"deflate", bomb,
       QStringLiteral("!La respuesta del servidor es demasiado grande (más de 1048576 bytes)")},
      {"", QByteArray(1048577, 'x'), QStringLiteral("!La respuesta del servidor es demasiado grande")},
      {"br", "x", QStringLiteral("!El servidor respondió con una codificación que no se admite («br»)")},
      {"gzip, gzip", kGzipHola,
       QStringLiteral("!El servidor respondió con una codificación que no se admite")},
  };
  for (const auto& c : cases) {
    // Size 1 splits every header and trailer byte. With 1 << 20, most inputs go in one piece, but
    // the 1048577-byte case arrives as 1048576 bytes and then 1.
    for (const int piece : {1, 7, 1 << 20}) {
      // The limit 1048576 is the number the expected message quotes, and one byte below the
      // 1048577-byte identity case.
      const QString decoded = Decoded(c.encoding, c.bytes, 1 << 20, piece);
      // A leading "!" marks an expected error, compared by prefix; any other expectation must
      // equal the decoded text exactly.
      if (c.expected.startsWith(QLatin1Char('!')))
        EXPECT_TRUE(decoded.startsWith(c.expected))
            << c.encoding << " " << piece << ": " << decoded.toStdString();
      else
        EXPECT_EQ(decoded, c.expected) << c.encoding << " " << piece;
    }
  }
}

// What each faulty server gets from the request, in Spanish: never the network layer's
// English, never "estado HTTP 200" for an answer given up.
TEST(HttpExchangeTest, EachFaultIsToldInSpanish) {
  const QByteArray bomb = Deflated(QByteArray(8 << 20, 'a'));
  // Captured by reference and filled in after the server starts, because the /loop reply must name
  // the server's own address in its Location header.
  QString base;
  LoopbackHttpServer server([&](const TLoopbackRequest& request) {
    const QByteArray path = request.target;
    if (path == "/drop") return TLoopbackReply::Dropped();
    if (path == "/loop")
      return TLoopbackReply::WithHeaders(302, {}, "Location: " + base.toUtf8() + "loop\r\n");
    // 2 << 20 = 2097152 bytes of plain body, expected to be refused as too large under the limits
    // used below.
    if (path == "/big") return TLoopbackReply{200, QByteArray(2 << 20, 'x')};
    if (path == "/bomb") return TLoopbackReply::WithHeaders(200, bomb, "Content-Encoding: deflate\r\n");
    if (path == "/brotli") return TLoopbackReply::WithHeaders(200, "x", "Content-Encoding: br\r\n");
    if (path == "/error") return TLoopbackReply{500, "fallo"};
    // The case list expects this reply to end in the 300 ms read time-out with answered false.
    if (path == "/silent") return TLoopbackReply{200, {}, true};
    return TLoopbackReply{200, "bien"};
  });
  base = server.BaseUrl();
  // Same port with https: the plain-HTTP loopback server cannot complete a TLS handshake, so the
  // TLS error is expected.
  const QString tls = QString(base).replace(QStringLiteral("http:"), QStringLiteral("https:"));
  const struct {
    QString url;
    QString expected;  // the start of the error
    bool answered;     // the fault is in the server's answer, not in reaching it
  } cases[] = {
      {LoopbackHttpServer::DeadUrl(), QStringLiteral("El servidor rechazó la conexión"), false},
      {base + QStringLiteral("drop"), QStringLiteral("El servidor cerró la conexión sin responder"), false},
      {tls + QStringLiteral("x"),
       QStringLiteral("No se pudo establecer la conexión segura (TLS) con el servidor: "), false},
      {base + QStringLiteral("loop"), QStringLiteral("El servidor redirige sin fin"), true},
      {base + QStringLiteral("big"), QStringLiteral("La respuesta del servidor es demasiado grande"), true},
      {base + QStringLiteral("bomb"), QStringLiteral("La respuesta del servidor es demasiado grande"), true},
      {base + QStringLiteral("brotli"),
       QStringLiteral("El servidor respondió con una codificación que no se admite"), true},
      {base + QStringLiteral("error"), QStringLiteral("El servidor respondió con el estado HTTP 500"), true},
      {base + QStringLiteral("silent"), QStringLiteral("Tiempo de espera agotado (300 ms)"), false},
      {QStringLiteral("file:///etc/passwd"),
       QStringLiteral("Dirección no válida (solo se admiten direcciones http y https)"), false},
      {QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("Dirección no válida"), false},
  };
  // Only the read time-out is shortened, so the /silent case ends after 300 ms; every other limit
  // keeps its default.
  THttpLimits limits;
  limits.readTimeoutMs = 300;
  for (const auto& c : cases) {
    for (const bool post : {false, true}) {
      // A POST to /loop fails with its own message about redirection and is checked after the
      // loop.
      if (post && c.expected.contains(QStringLiteral("redirige"))) continue;  // below
      const THttpResult result =
          post ? HttpExchange::PostForm(c.url, {{QStringLiteral("a"), QStringLiteral("b")}}, limits)
               : HttpExchange::Get(c.url, limits);
      EXPECT_FALSE(result.ok) << c.url.toStdString();
      EXPECT_EQ(result.answered, c.answered) << c.url.toStdString();
      EXPECT_TRUE(result.error.startsWith(c.expected))
          << c.url.toStdString() << ": " << result.error.toStdString();
      // Applied to both methods in every case, including those where the server was reached and
      // answered.
      for (const char* english : {"Connection", "SSL handshake", "Unknown error", "HTTP 200", "HTTP 302"})
        EXPECT_FALSE(result.error.contains(QLatin1String(english))) << result.error.toStdString();
    }
  }
  // A POST is never carried to another address.
  const THttpResult redirected = HttpExchange::PostForm(base + QStringLiteral("loop"), {}, limits);
  // An exact match, with the 302 named only as the status of a refused redirection, never as "HTTP
  // 302" on its own.
  EXPECT_EQ(redirected.error,
            QStringLiteral("El servidor redirige la petición a otra dirección (estado HTTP 302)"));
  EXPECT_EQ(server.Requests().last().target, "/loop");
  // After all the faults the same server still answers a plain GET with its default body.
  EXPECT_EQ(HttpExchange::Get(base + QStringLiteral("ok"), limits).body, "bien");
}

// The connection closes once the request is read: the network layer would send it
// again on a new one, and every post is an SMS paid for.
TEST(HttpExchangeTest, APostIsSentOnceWhenTheConnectionClosesWithoutAnAnswer) {
  // Every request is dropped. Any resend by the network layer would show up as a second recorded
  // request.
  LoopbackHttpServer server([](const TLoopbackRequest&) { return TLoopbackReply::Dropped(); });
  // No limits are passed, so the defaults apply.
  const THttpResult result =
      HttpExchange::PostForm(server.BaseUrl() + QStringLiteral("sendsms.php"),
                             {{QStringLiteral("destino"), QStringLiteral("612345678")}});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(server.Requests().size(), 1);
  // The recorded request is read back as multipart form fields, to check that the one request that
  // arrived carried the form value.
  EXPECT_EQ(MultipartFields(server.Requests().value(0)).value(0).second, QStringLiteral("612345678"));
}

// One byte every 50 ms keeps restarting the 300 ms read time-out: only the deadline ends it.
TEST(HttpExchangeTest, ATricklingAnswerIsGivenUpAtTheDeadline) {
  // 1000 bytes at one per 50 ms would take about 50 s, far past the 1000 ms deadline set below.
  LoopbackHttpServer server(
      [](const TLoopbackRequest&) { return TLoopbackReply::Trickled(QByteArray(1000, 'x'), 50); });
  THttpLimits limits;
  limits.readTimeoutMs = 300;
  limits.deadlineMs = 1000;
  for (const bool post : {false, true}) {
    // Restarted for each method, so GET and POST are timed separately.
    QElapsedTimer clock;
    clock.start();
    const THttpResult result = post ? HttpExchange::PostForm(server.BaseUrl(), {}, limits)
                                    : HttpExchange::Get(server.BaseUrl(), limits);
    // 5000 ms leaves room over the 1000 ms deadline on a slow machine, yet fails if the 50 s
    // trickle were read to its end.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              QStringLiteral("El servidor no terminó de responder en el tiempo máximo (1000 ms)"));
  }
}

// Any 127.x.y.z address, localhost in any letter case, and [::1] count as loopback. Lookalike host
// names, other addresses and the empty string do not.
TEST(HttpExchangeTest, TheLoopbackAddressIsKnown) {
  for (const char* url : {"http://127.0.0.1:8080/a", "http://localhost/", "http://LOCALHOST:1/",
                          "http://[::1]:80/", "http://127.8.9.10/"})
    EXPECT_TRUE(HttpExchange::IsLoopback(QLatin1String(url))) << url;
  for (const char* url : {"http://128.0.0.1/", "http://localhost.example.com/", "http://10.0.0.1/",
                          "http://127.0.0.1.example.com/", "https://sms.example/", ""})
    EXPECT_FALSE(HttpExchange::IsLoopback(QLatin1String(url))) << url;
}

}  // namespace
