/*
 * Collects a server's answer body piece by piece, decompressing it with zlib when the answer came
 * gzip- or deflate-encoded. SetEncoding chooses whether an inflater is used, Feed counts the raw
 * bytes and adds the decoded ones under the same limit, and Finish checks that a compressed body
 * reached its end.
 */
#include "platform/net/HttpAnswerBody.h"

#include <zlib.h>

#include <QList>

#include "platform/core/Exceptions.h"

struct THttpAnswerBody::TInflater {
  z_stream stream{};
  bool ended = false;  // the last stream ended; more bytes start another gzip member
  TInflater() {
    // 15 + 32: a zlib or gzip header, recognised by its first bytes.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) throw Exception(QStringLiteral("No queda memoria"));
  }
  ~TInflater() { inflateEnd(&stream); }
};

namespace {

constexpr int kOutputBlock = 16384;

[[noreturn]] void Damaged() {
  throw Exception(QStringLiteral("La respuesta comprimida del servidor está dañada o incompleta"));
}

}  // namespace

THttpAnswerBody::THttpAnswerBody(qint64 maxBytes) : m_max(maxBytes) {}
THttpAnswerBody::~THttpAnswerBody() = default;

QString THttpAnswerBody::TooLargeText(qint64 maxBytes) {
  return QStringLiteral("La respuesta del servidor es demasiado grande (más de %1 bytes)").arg(maxBytes);
}

void THttpAnswerBody::SetEncoding(const QByteArray& contentEncoding) {
  QList<QByteArray> codings;
  // Tokens are trimmed and lower-cased, and "identity" is dropped. For example, "gzip, identity"
  // leaves only gzip, while "gzip, br" leaves two codings and is refused below.
  for (const QByteArray& part : contentEncoding.split(',')) {
    const QByteArray coding = part.trimmed().toLower();
    if (!coding.isEmpty() && coding != "identity") codings << coding;
  }
  // Resetting first means a later call replaces what an earlier one set up, discarding any
  // decompression state already built.
  m_inflater.reset();
  if (codings.isEmpty()) return;
  const QByteArray& coding = codings.first();
  if (codings.size() > 1 || (coding != "gzip" && coding != "x-gzip" && coding != "deflate")) {
    throw Exception(QStringLiteral("El servidor respondió con una codificación que no se admite («%1»)")
                        .arg(QString::fromLatin1(contentEncoding.left(80))));
  }
  m_inflater = std::make_unique<TInflater>();
}

void THttpAnswerBody::Append(const char* data, qint64 size) {
  // Checks the decoded size, which for a compressed answer can be far larger than what arrived.
  if (m_bytes.size() + size > m_max) throw Exception(TooLargeText(m_max));
  m_bytes.append(data, size);
}

void THttpAnswerBody::Feed(const QByteArray& piece) {
  m_received += piece.size();
  // Counts the bytes as they arrived, before any decompression.
  if (m_received > m_max) throw Exception(TooLargeText(m_max));
  if (!m_inflater) {
    Append(piece.constData(), piece.size());
    return;
  }
  z_stream& z = m_inflater->stream;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
  z.avail_in = static_cast<uInt>(piece.size());
  char out[kOutputBlock];
  bool pending = false;  // the last block was filled: zlib may hold more output
  while (z.avail_in > 0 || pending) {
    if (m_inflater->ended) {
      if (z.avail_in == 0) break;
      // A further gzip member, as a concatenated file has.
      if (inflateReset(&z) != Z_OK) Damaged();
      m_inflater->ended = false;
    }
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = kOutputBlock;
    const int status = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR only means zlib could make no progress. It is accepted here, and the case that
    // matters is handled below.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) Damaged();
    const qint64 produced = kOutputBlock - z.avail_out;
    // Each block is checked before the next is made: memory stays within the limit.
    Append(out, produced);
    if (status == Z_STREAM_END) m_inflater->ended = true;
    // A full output block means zlib may still hold output, even after all the input is used up.
    pending = z.avail_out == 0;
    // No output and no progress: with input still waiting, the stream is broken; with none left,
    // zlib simply needs the next piece.
    if (status == Z_BUF_ERROR && produced == 0) {
      if (z.avail_in > 0) Damaged();
      break;
    }
  }
}

void THttpAnswerBody::Finish() {
  // An empty compressed body is accepted. A body that has bytes must end on a stream end, or it
  // was cut short.
  if (m_inflater && m_received > 0 && !m_inflater->ended) Damaged();
}
