#pragma once
// The body of a server's answer as it arrives, decoded from its content encoding (none,
// gzip or deflate) and held to a size limit, both as received and as decoded, so that a
// small compressed answer can never expand beyond the limit. Errors are Exception with
// a Spanish message saying what is wrong.

#include <QByteArray>
#include <QString>
#include <memory>

class THttpAnswerBody {
public:
  explicit THttpAnswerBody(qint64 maxBytes);
  ~THttpAnswerBody();
  THttpAnswerBody(const THttpAnswerBody&) = delete;
  THttpAnswerBody& operator=(const THttpAnswerBody&) = delete;

  // The "Content-Encoding" header, before the first piece: empty or "identity", "gzip"
  // ("x-gzip") or "deflate" (zlib or gzip framing); raises for any other.
  void SetEncoding(const QByteArray& contentEncoding);
  // Adds a piece as received; raises when the answer grows beyond the limit or a
  // compressed answer is damaged.
  void Feed(const QByteArray& piece);
  // The answer ended: raises when a compressed answer was cut short.
  void Finish();

  const QByteArray& Bytes() const { return m_bytes; }

  // "La respuesta del servidor es demasiado grande (más de N bytes)".
  static QString TooLargeText(qint64 maxBytes);

private:
  struct TInflater;
  void Append(const char* data, qint64 size);

  qint64 m_max;
  qint64 m_received = 0;
  QByteArray m_bytes;
  std::unique_ptr<TInflater> m_inflater;  // null: the answer is not compressed
};
