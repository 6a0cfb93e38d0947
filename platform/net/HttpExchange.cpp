/*
 * Makes blocking HTTP GET and multipart POST requests on Qt's network layer. Each call checks the
 * address, sets up a network manager of its own and a request with the process-wide proxy, starts
 * the request and hands it to Await. Await spins a local event loop under a silence timer and an
 * overall deadline. Meanwhile it streams the body into THttpAnswerBody and turns every failure
 * into a Spanish error in THttpResult. The proxy setting is registered as process state, so it can
 * be reset to "no proxy" as a whole.
 */
#include "platform/net/HttpExchange.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/SystemErrorText.h"
#include "platform/net/HttpAnswerBody.h"

namespace {

// Applies only to GET; PostForm follows no redirection at all.
constexpr int kMaxRedirects = 5;

struct TProxy {
  QString server;
  int port = 0;
};

TProxy& Proxy() {
  // An empty server means direct connections. The registration beside it resets the proxy to that
  // state.
  static TProxy proxy;
  static const ProcessSlots::Registration slot{
      {"HttpProxy", ProcessSlots::TKind::State, [] { proxy = TProxy{}; }, {}}};
  return proxy;
}

// The body of a POST, which the network layer may read once only. When a connection
// closes before the answer, that layer would send the request again by itself (a
// second SMS, paid for); a body that refuses to be rewound makes it report an error
// instead.
class TOnceBody : public QIODevice {
public:
  explicit TOnceBody(QByteArray bytes, QObject* parent) : QIODevice(parent), m_bytes(std::move(bytes)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  // Not sequential, so any rewind has to go through seek below, which decides whether it is
  // allowed.
  bool isSequential() const override { return false; }
  qint64 size() const override { return m_bytes.size(); }
  bool seek(qint64 pos) override {
    // Before the first read, any position within the body is accepted. After it, only the current
    // position is. For example, after 100 bytes were read, seek(100) succeeds and seek(0) fails.
    if ((m_handedOut && pos != m_at) || pos < 0 || pos > m_bytes.size()) return false;
    // Keeps the base class's position in step with m_at. The device is unbuffered, so no buffered
    // bytes need discarding.
    QIODevice::seek(pos);
    m_at = pos;
    return true;
  }

protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const qint64 count = qMin(maxSize, m_bytes.size() - m_at);
    // At the end of the body, it returns 0 bytes rather than an error.
    if (count <= 0) return 0;
    memcpy(data, m_bytes.constData() + m_at, static_cast<size_t>(count));
    m_at += count;
    // Set only once bytes have actually left; a read at the end leaves rewinding allowed.
    m_handedOut = true;
    return count;
  }
  // The device is read-only, so any write fails.
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  QByteArray m_bytes;
  qint64 m_at = 0;
  bool m_handedOut = false;
};

// Known network errors get fixed Spanish texts. Any other error gives either the HTTP status, when
// there is one of 400 or more, or Qt's message run through the translation table.
QString ErrorText(const QNetworkReply& reply) {
  const QString english = reply.errorString();
  switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("El servidor rechazó la conexión");
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("El servidor cerró la conexión sin responder");
    case QNetworkReply::ContentReSendError:
      return QStringLiteral("El servidor cerró la conexión sin responder; la petición no se repite");
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("No se encuentra el servidor «%1»").arg(reply.url().host());
    case QNetworkReply::TimeoutError:
      return QStringLiteral("Se agotó el tiempo de espera de la conexión");
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("La petición se canceló");
    case QNetworkReply::SslHandshakeFailedError: {
      const QString prefix = QStringLiteral("SSL handshake failed: ");
      // Strips the library's prefix so that the reason can match a whole table entry. For example,
      // "SSL handshake failed: The certificate has expired" ends in "el certificado ha caducado".
      const QString reason = english.startsWith(prefix) ? english.mid(prefix.size()) : english;
      return QStringLiteral("No se pudo establecer la conexión segura (TLS) con el servidor: ") +
             SystemErrorText::Spanish(reason);
    }
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
      return QStringLiteral("La red no está disponible");
    case QNetworkReply::TooManyRedirectsError:
      return QStringLiteral("El servidor redirige sin fin");
    case QNetworkReply::InsecureRedirectError:
      return QStringLiteral("El servidor redirige a una dirección sin cifrar (http)");
    case QNetworkReply::ProxyConnectionRefusedError:
      return QStringLiteral("El servidor proxy rechazó la conexión");
    case QNetworkReply::ProxyConnectionClosedError:
      return QStringLiteral("El servidor proxy cerró la conexión");
    case QNetworkReply::ProxyNotFoundError:
      return QStringLiteral("No se encuentra el servidor proxy");
    case QNetworkReply::ProxyTimeoutError:
      return QStringLiteral("El servidor proxy no respondió a tiempo");
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return QStringLiteral("El servidor proxy pide usuario y contraseña");
    default:
      break;
  }
  const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // For example, a 404 with no network error listed above gives "El servidor respondió con el
  // estado HTTP 404".
  if (status >= 400) return QStringLiteral("El servidor respondió con el estado HTTP %1").arg(status);
  return QStringLiteral("Error de red: ") + SystemErrorText::Spanish(english);
}

// Waits for the reply within the limits. The answer is read piece by piece as it
// comes, so that its size is checked before it is held whole.
THttpResult Await(QNetworkReply* started, const THttpLimits& limits) {
  // Takes ownership of the reply, which is deleted when Await returns, after abort() when the wait
  // was given up.
  std::unique_ptr<QNetworkReply> reply(started);
  THttpAnswerBody body(limits.maxAnswerBytes);
  QString stopped;                // why the answer was given up
  bool stoppedForAnswer = false;  // for what the server sent, not for waiting
  QEventLoop loop;
  // Only the first reason is kept; any later stop just quits the loop again.
  const auto stop = [&](const QString& why, bool forAnswer = false) {
    if (stopped.isEmpty()) {
      stopped = why;
      stoppedForAnswer = forAnswer;
    }
    loop.quit();
  };
  QTimer silence;
  QTimer deadline;
  silence.setSingleShot(true);
  deadline.setSingleShot(true);
  // The connections are kept so that they can be cut before the abort below, which stops any later
  // signal from reaching lambdas that use this function's locals.
  const QList<QMetaObject::Connection> links{
      QObject::connect(
          &silence, &QTimer::timeout, &loop,
          [&] { stop(QStringLiteral("Tiempo de espera agotado (%1 ms)").arg(limits.readTimeoutMs)); }),
      // Each piece restarts the silence; the deadline stays, however slowly they come.
      QObject::connect(&deadline, &QTimer::timeout, &loop,
                       [&] {
                         stop(
                             QStringLiteral("El servidor no terminó de responder en el tiempo máximo (%1 ms)")
                                 .arg(limits.deadlineMs));
                       }),
      QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit),
      QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop,
                       [&] {
                         // The headers come before the body. The encoding is set before the first
                         // piece, and an announced length over the limit stops the wait without
                         // reading anything. A missing Content-Length reads as 0 and passes the
                         // check.
                         try {
                           body.SetEncoding(reply->rawHeader("Content-Encoding"));
                           const qint64 announced =
                               reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
                           if (announced > limits.maxAnswerBytes)
                             throw Exception(THttpAnswerBody::TooLargeText(limits.maxAnswerBytes));
                         } catch (const Exception& e) {
                           stop(e.Message(), true);
                         }
                       }),
      QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        // Each piece restarts the silence timer.
        silence.start(limits.readTimeoutMs);
        try {
          body.Feed(reply->readAll());
        } catch (const Exception& e) {
          stop(e.Message(), true);
        }
      })};
  silence.start(limits.readTimeoutMs);
  deadline.start(limits.deadlineMs);
  // A reply that has already finished skips the loop. ExcludeUserInputEvents keeps the person's
  // clicks and keystrokes from being handled during the wait.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  for (const QMetaObject::Connection& link : links) QObject::disconnect(link);
  THttpResult result;
  if (!stopped.isEmpty()) {
    // Drops the connection, so the server sends no more.
    reply->abort();
    result.error = stopped;
    // True when the stop came from what the server sent, such as a body that was too large or
    // damaged; false when it came from waiting too long.
    result.answered = stoppedForAnswer;
    return result;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Any HTTP status counts as answered, even one that comes with a network error, such as a 500.
  result.answered = status > 0;
  if (reply->error() != QNetworkReply::NoError) {
    result.error = ErrorText(*reply);
    return result;
  }
  // For a GET, this is a redirection that was not followed; for a POST, any redirection, since
  // PostForm follows none.
  if (status >= 300) {
    result.error =
        QStringLiteral("El servidor redirige la petición a otra dirección (estado HTTP %1)").arg(status);
    return result;
  }
  try {
    // Reads what arrived after the last readyRead. Finish then rejects a compressed body that was
    // cut short.
    body.Feed(reply->readAll());
    body.Finish();
  } catch (const Exception& e) {
    result.error = e.Message();
    return result;
  }
  result.ok = true;
  result.body = body.Bytes();
  return result;
}

// Null when the address may be asked; else the refusal.
std::optional<THttpResult> Refused(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  // Only valid http and https addresses with a host are asked. The refusal text leaves out the
  // user info and the query.
  if (url.isValid() && !url.host().isEmpty() &&
      (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
    return std::nullopt;
  THttpResult refused;
  refused.error = QStringLiteral("Dirección no válida (solo se admiten direcciones http y https): ") +
                  url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
  return refused;
}

// Each request on a manager of its own: a connection of its own, never one left open
// by an earlier request (which the server may have closed meanwhile).
void Prepare(QNetworkAccessManager& manager, QNetworkRequest& request, const QString& address) {
  // A loopback address always goes direct, even when a proxy is set.
  const bool direct = Proxy().server.isEmpty() || HttpExchange::IsLoopback(address);
  manager.setProxy(
      direct ? QNetworkProxy(QNetworkProxy::NoProxy)
             : QNetworkProxy(QNetworkProxy::HttpProxy, Proxy().server, static_cast<quint16>(Proxy().port)));
  // 0 turns off Qt's own transfer timeout, so only Await's timers limit the wait.
  request.setTransferTimeout(0);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setRawHeader("Connection", "close");
  // Asked by us, the answer comes compressed as it is, and THttpAnswerBody
  // decompresses it within the limit.
  request.setRawHeader("Accept-Encoding", "gzip, deflate");
}

QByteArray Multipart(const QList<THttpField>& fields, QByteArray& boundary) {
  QList<QByteArray> values;
  for (const THttpField& field : fields) values << field.value.toUtf8();
  // A boundary that appears inside a value would cut that value apart. A new random boundary is
  // drawn until no value contains it.
  const auto clashes = [&] {
    for (const QByteArray& value : values) {
      if (value.contains(boundary)) return true;
    }
    return false;
  };
  do {
    boundary = "lumaresca-" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
  } while (clashes());
  QByteArray body;
  for (int i = 0; i < fields.size(); ++i) {
    // Field names go between the quotes as they are, UTF-8 encoded.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + fields[i].name.toUtf8() +
            "\"\r\n\r\n" + values[i] + "\r\n";
  }
  // The closing delimiter, with two extra dashes, ends the form.
  body += "--" + boundary + "--\r\n";
  return body;
}

}  // namespace

namespace HttpExchange {

// The server name is trimmed; an empty one means connecting directly.
void SetProxy(const QString& server, int port) { Proxy() = TProxy{server.trimmed(), port}; }
QString ProxyServer() { return Proxy().server; }
int ProxyPort() { return Proxy().port; }

bool IsSecure(const QString& url) {
  return url.left(5).compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool IsLoopback(const QString& url) {
  const QString host = QUrl(url.trimmed()).host();
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

THttpResult Get(const QString& url, const THttpLimits& limits) {
  const QUrl address(url);
  if (const auto refused = Refused(address)) return *refused;
  QNetworkAccessManager manager;
  QNetworkRequest request(address);
  Prepare(manager, request, url);
  // Redirects are followed up to kMaxRedirects, except from https to http, which ends as
  // InsecureRedirectError.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  return Await(manager.get(request), limits);
}

THttpResult PostForm(const QString& url, const QList<THttpField>& fields, const THttpLimits& limits) {
  const QUrl address(url);
  if (const auto refused = Refused(address)) return *refused;
  QNetworkAccessManager manager;
  QNetworkRequest request(address);
  Prepare(manager, request, url);
  // A POST is never carried elsewhere: a redirection is an error of the request.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  QByteArray boundary;
  const QByteArray bytes = Multipart(fields, boundary);
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArray("multipart/form-data; boundary=") + boundary);
  // The exact length is known beforehand, because the whole body is built in memory.
  request.setHeader(QNetworkRequest::ContentLengthHeader, bytes.size());
  // Created without a parent and then given the reply as parent, so the body is deleted with the
  // reply when Await deletes it.
  auto* body = new TOnceBody(bytes, nullptr);
  QNetworkReply* reply = manager.post(request, body);
  body->setParent(reply);
  return Await(reply, limits);
}

}  // namespace HttpExchange
