#pragma once
// Synchronous HTTP requests for the online services: a GET, and a POST of
// multipart/form-data text fields in the order given. Each waits within its limits
// (the silence between two pieces of the answer, the whole request, the answer's
// size) while the event loop keeps running; TLS certificates are verified. Every
// request goes through the process-wide proxy when its server is not empty, except
// one to this machine's own loopback address. Only http and https addresses are
// asked. A POST is sent once on a connection of its own: the network layer never
// sends it again by itself (the caller decides whether to repeat it), and it follows
// no redirection. Errors are Spanish and say what went wrong.

#include <QByteArray>
#include <QList>
#include <QString>

struct THttpField {
  QString name;
  QString value;
};

struct THttpResult {
  bool ok = false;
  QByteArray body;
  QString error;  // Spanish, when not ok
  // The server was reached and answered: the fault is in its answer (a status, a
  // redirection, the size or the encoding), not in reaching it.
  bool answered = false;
};

struct THttpLimits {
  int readTimeoutMs = 10000;            // silence before the answer starts or between two pieces
  int deadlineMs = 60000;               // the whole request, however slowly the answer comes
  qint64 maxAnswerBytes = 1024 * 1024;  // the answer's body, as received and decompressed
};

namespace HttpExchange {

void SetProxy(const QString& server, int port);
QString ProxyServer();
int ProxyPort();

THttpResult Get(const QString& url, const THttpLimits& limits = {});
THttpResult PostForm(const QString& url, const QList<THttpField>& fields, const THttpLimits& limits = {});

// Whether the address is one of the secure kind: its first five characters are
// "https" in any case.
bool IsSecure(const QString& url);
// Whether the address names this machine's own loopback address (localhost,
// 127.0.0.0/8, ::1): nothing sent there leaves the machine.
bool IsLoopback(const QString& url);

}  // namespace HttpExchange
