#pragma once
// A small HTTP server on the loopback address, in a thread of its own, that plays a
// remote service in tests (the SMS gateway, the update service): each request is
// recorded (so a test counts the posts) and answered by the test's handler. It answers
// tests in the same process and the programs a test starts alike, and plays the
// faulty servers too: silent, closing without an answer, or trickling byte by byte.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>
#include <functional>

struct TLoopbackRequest {
  QByteArray method;
  QByteArray target;  // path and query
  QByteArray contentType;
  QByteArray body;
};

struct TLoopbackReply {
  int status = 200;
  QByteArray body;
  bool silent = false;   // never answers (the client's time-out)
  QByteArray headers{};  // further header lines, each ended by "\r\n" ("Location: ...")
  bool drop = false;     // closes the connection without a word once the request is read
  int trickleMs = 0;     // sends the body one byte at a time, one every so many ms

  static TLoopbackReply Dropped() { return {200, {}, false, {}, true}; }
  static TLoopbackReply Trickled(const QByteArray& body, int everyMs) {
    return {200, body, false, {}, false, everyMs};
  }
  static TLoopbackReply WithHeaders(int status, const QByteArray& body, const QByteArray& headers) {
    return {status, body, false, headers};
  }
};

class LoopbackHttpServer {
public:
  using THandler = std::function<TLoopbackReply(const TLoopbackRequest&)>;
  explicit LoopbackHttpServer(THandler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  QString BaseUrl() const;  // "http://127.0.0.1:PORT/"
  QList<TLoopbackRequest> Requests() const;

  // An address on the loopback where nothing listens.
  static QString DeadUrl();

private:
  class Thread;
  THandler m_handler;
  mutable QMutex m_mutex;
  QList<TLoopbackRequest> m_requests;
  quint16 m_port = 0;
  Thread* m_thread = nullptr;
};

// The text fields of a multipart/form-data body, in order.
QList<QPair<QString, QString>> MultipartFields(const TLoopbackRequest& request);
