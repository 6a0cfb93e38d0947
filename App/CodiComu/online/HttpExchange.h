#pragma once
// Synchronous HTTP requests for the online services: a GET, and a POST of
// multipart/form-data text fields in the order given. Each waits at most its read
// time-out while the event loop keeps running; TLS certificates are verified. Every
// request goes through the process-wide proxy when its server is not empty.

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
};

namespace HttpExchange {

constexpr int kReadTimeoutMs = 10000;

void SetProxy(const QString& server, int port);
QString ProxyServer();
int ProxyPort();

THttpResult Get(const QString& url, int timeoutMs = kReadTimeoutMs);
THttpResult PostForm(const QString& url, const QList<THttpField>& fields, int timeoutMs = kReadTimeoutMs);

// Whether the address is one of the secure kind: its first five characters are
// "https" in any case.
bool IsSecure(const QString& url);

}  // namespace HttpExchange
