/*
 * Performs blocking HTTP requests on one process-wide QNetworkAccessManager. MakeRequest first
 * applies the current proxy setting to the manager and then builds the request. Await runs a local
 * event loop until the reply finishes or its read time-out fires, and turns the outcome into a
 * THttpResult. The proxy lives in a function-local static, and a ProcessSlots registration under
 * "HttpProxy" can clear it.
 */
#include "App/CodiComu/online/HttpExchange.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "platform/core/ProcessSlots.h"

namespace {

struct TProxy {
  QString server;
  int port = 0;
};

TProxy& Proxy() {
  static TProxy proxy;
  // The registration is made on the first call to Proxy. Its callback clears the proxy to an empty
  // server, which MakeRequest treats as no proxy.
  static const ProcessSlots::Registration slot{
      {"HttpProxy", ProcessSlots::TKind::State, [] { proxy = TProxy{}; }, {}}};
  return proxy;
}

QNetworkAccessManager& Manager() {
  // Allocated once and never deleted, so the manager lives until the process ends.
  static QNetworkAccessManager* manager = new QNetworkAccessManager();
  return *manager;
}

// Waits for the reply within the time-out; the body is taken only from a reply
// that finished without a network or HTTP error.
THttpResult Await(QNetworkReply* started, int timeoutMs) {
  // Owning the reply here deletes it on every return path.
  std::unique_ptr<QNetworkReply> reply(started);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool timedOut = false;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // Each piece of the answer that arrives restarts the read time-out.
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &timer, [&] { timer.start(timeoutMs); });
  timer.start(timeoutMs);
  // The loop runs only when the reply has not already finished. User input events are excluded, so
  // they are not processed while waiting.
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  THttpResult result;
  if (timedOut) {
    // The reply is aborted so that no transfer continues before it is deleted.
    reply->abort();
    result.error = QStringLiteral("Tiempo de espera agotado (%1 ms)").arg(timeoutMs);
    return result;
  }
  if (reply->error() != QNetworkReply::NoError) {
    // An HTTP status, when there is one, goes into the message: a 404 gives "estado HTTP 404". A
    // connection failure has no status and falls back to Qt's error text.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = status > 0 ? QStringLiteral("El servidor respondió con el estado HTTP %1").arg(status)
                              : reply->errorString();
    return result;
  }
  result.ok = true;
  result.body = reply->readAll();
  return result;
}

QNetworkRequest MakeRequest(const QString& url) {
  Manager().setProxy(Proxy().server.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy)
                                              : QNetworkProxy(QNetworkProxy::HttpProxy, Proxy().server,
                                                              static_cast<quint16>(Proxy().port)));
  QNetworkRequest request{QUrl(url)};
  // Qt's own transfer time-out is disabled with 0, so only the timer in Await limits the wait.
  request.setTransferTimeout(0);
  return request;
}

}  // namespace

namespace HttpExchange {

void SetProxy(const QString& server, int port) { Proxy() = TProxy{server.trimmed(), port}; }
QString ProxyServer() { return Proxy().server; }
int ProxyPort() { return Proxy().port; }

bool IsSecure(const QString& url) {
  return url.left(5).compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

THttpResult Get(const QString& url, int timeoutMs) {
  return Await(Manager().get(MakeRequest(url)), timeoutMs);
}

THttpResult PostForm(const QString& url, const QList<THttpField>& fields, int timeoutMs) {
  auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const THttpField& field : fields) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(field.name));
    part.setBody(field.value.toUtf8());
    multi->append(part);
  }
  QNetworkReply* reply = Manager().post(MakeRequest(url), multi);
  // Parenting the multipart to the reply frees it together with the reply, which Await deletes.
  multi->setParent(reply);
  return Await(reply, timeoutMs);
}

}  // namespace HttpExchange
