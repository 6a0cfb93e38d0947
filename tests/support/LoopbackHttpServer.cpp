/*
 * A thread of its own owns the listening QTcpServer and runs its event loop, and the constructor
 * blocks on a semaphore until that thread has stored the port, so BaseUrl is usable as soon as
 * construction returns. Each connection gets a buffer that grows until the headers and the
 * declared Content-Length body are in. The request is then parsed, recorded under the mutex and
 * handed to the test's handler on the server thread. The reply decides whether to answer at once,
 * trickle the body, drop the connection or stay silent. MultipartFields works on recorded requests
 * only and splits a form body by its boundary.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class LoopbackHttpServer::Thread : public QThread {
public:
  explicit Thread(LoopbackHttpServer& owner) : m_owner(owner) {}
  QSemaphore ready;

protected:
  void run() override {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    // listen() with no port picks a free one; the port is stored before ready.release(), so the
    // constructor's acquire makes it visible before any BaseUrl call.
    m_owner.m_port = server.serverPort();
    // The server is the context object, so the slot runs on this thread; one signal may stand for
    // several connections, hence the loop that drains them all.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
      while (QTcpSocket* socket = server.nextPendingConnection()) Serve(socket);
    });
    ready.release();
    // The loop runs until the destructor calls quit(); the server and every socket live and die on
    // this thread.
    exec();
  }

private:
  void Serve(QTcpSocket* socket) {
    // One buffer per connection, deleted together with the socket when the client disconnects.
    auto* buffer = new QByteArray();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
      delete buffer;
      socket->deleteLater();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      buffer->append(socket->readAll());
      // A buffer whose first byte is the TLS handshake record type means a client speaking TLS,
      // and it gets a 400 and a closed connection instead of a parse.
      if (buffer->startsWith('\x16')) {
        // A TLS handshake to this plain server: answered as a plain server does.
        socket->write("HTTP/1.1 400 X\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        socket->disconnectFromHost();
        return;
      }
      // Until the blank line that ends the headers arrives, the slot returns and the next
      // readyRead appends more bytes.
      const qsizetype end = buffer->indexOf("\r\n\r\n");
      if (end < 0) return;
      const QByteArray head = buffer->left(end);
      const QRegularExpression lengthRe(QStringLiteral("content-length:\\s*(\\d+)"),
                                        QRegularExpression::CaseInsensitiveOption);
      const auto length = lengthRe.match(QString::fromLatin1(head));
      // Without a Content-Length the body is taken as empty.
      const qsizetype bodyLength = length.hasMatch() ? length.captured(1).toLongLong() : 0;
      // The body starts 4 bytes past the head: with the blank line at 100 and a length of 12, the
      // slot waits for 116 bytes.
      if (buffer->size() < end + 4 + bodyLength) return;
      TLoopbackRequest request;
      const QList<QByteArray> lines = head.split('\n');
      // The request line is split on spaces into method and target; value() gives an empty array
      // for a part that is missing.
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.method = first.value(0);
      request.target = first.value(1);
      for (const QByteArray& line : lines) {
        // The header name is matched in lower case; 13 is the length of "content-type:", and the
        // value keeps its own case.
        if (line.toLower().startsWith("content-type:")) request.contentType = line.mid(13).trimmed();
      }
      request.body = buffer->mid(end + 4, bodyLength);
      // Any bytes past the declared body are discarded with the rest of the buffer.
      buffer->clear();
      {
        // The request is recorded before the handler runs, so a test also counts requests it
        // answers silently or drops.
        QMutexLocker lock(&m_owner.m_mutex);
        m_owner.m_requests << request;
      }
      // The handler runs on the server thread, not the test's, so anything it touches that the
      // test also reads needs its own guarding.
      const TLoopbackReply reply = m_owner.m_handler(request);
      // A silent reply writes nothing and leaves the connection open, so the client has to time
      // out.
      if (reply.silent) return;
      if (reply.drop) {
        socket->disconnectFromHost();
        return;
      }
      // The reason phrase is always "X"; extra headers go just before Content-Length, so each must
      // already end in "\r\n".
      QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
      answer += "Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n" + reply.headers +
                "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
      // With trickling, only the headers go out at once and Trickle closes the connection after
      // the last byte.
      if (reply.trickleMs > 0) {
        socket->write(answer);
        Trickle(socket, reply.body, reply.trickleMs);
        return;
      }
      socket->write(answer + reply.body);
      socket->disconnectFromHost();
    });
  }

  // One byte of the body per tick until it is out or the client has gone (the timer
  // goes with the socket).
  static void Trickle(QTcpSocket* socket, const QByteArray& answer, int everyMs) {
    auto* timer = new QTimer(socket);
    // The timer is a child of the socket, so it is deleted with it; the mutable counter keeps the
    // position between ticks, so a 5-byte body at 10 ms takes about 50 ms.
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, answer, sent = qsizetype(0)]() mutable {
      // A client that has gone stops the timer instead of writing to a dead socket.
      if (socket->state() != QAbstractSocket::ConnectedState) {
        timer->stop();
        return;
      }
      socket->write(answer.mid(sent++, 1));
      if (sent >= answer.size()) {
        timer->stop();
        socket->disconnectFromHost();
      }
    });
    timer->start(everyMs);
  }

  LoopbackHttpServer& m_owner;
};

LoopbackHttpServer::LoopbackHttpServer(THandler handler) : m_handler(std::move(handler)) {
  m_thread = new Thread(*this);
  m_thread->start();
  // Blocks until run() has stored the port.
  m_thread->ready.acquire();
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // quit() followed by wait() ends the event loop and the thread before it is deleted, so no
  // handler call outlives the server object.
  m_thread->quit();
  m_thread->wait();
  delete m_thread;
}

QString LoopbackHttpServer::BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

// Returns a copy taken under the mutex, since the server thread may append at the same time.
QList<TLoopbackRequest> LoopbackHttpServer::Requests() const {
  QMutexLocker lock(&m_mutex);
  return m_requests;
}

// Binds a free loopback port and releases it at once, so at that moment nothing listens there.
QString LoopbackHttpServer::DeadUrl() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

QList<QPair<QString, QString>> MultipartFields(const TLoopbackRequest& request) {
  QList<QPair<QString, QString>> fields;
  const qsizetype at = request.contentType.indexOf("boundary=");
  if (at < 0) return fields;
  // 9 is the length of "boundary="; a quoted boundary loses its first and last characters.
  QByteArray boundary = request.contentType.mid(at + 9);
  if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
  const QByteArray separator = "--" + boundary;
  // Each part lies between two consecutive separators; a separator followed by "--" is the closing
  // one and ends the loop.
  qsizetype from = request.body.indexOf(separator);
  while (from >= 0) {
    from += separator.size();
    if (request.body.mid(from, 2) == "--") break;
    const qsizetype next = request.body.indexOf(separator, from);
    if (next < 0) break;
    const QByteArray part = request.body.mid(from, next - from);
    // A part's headers end at its blank line, and the field name comes from the name="..." in
    // them.
    const qsizetype headEnd = part.indexOf("\r\n\r\n");
    const QRegularExpression nameRe(QStringLiteral("name=\"([^\"]*)\""));
    const QString name = nameRe.match(QString::fromUtf8(part.left(headEnd))).captured(1);
    QByteArray value = part.mid(headEnd + 4);
    // The CRLF before the next separator belongs to the delimiter, not to the value.
    if (value.endsWith("\r\n")) value.chop(2);
    fields.append({name, QString::fromUtf8(value)});
    from = next;
  }
  return fields;
}
