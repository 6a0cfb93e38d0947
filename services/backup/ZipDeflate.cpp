/*
 * Wraps zlib for the archive's entry data. Compress reads a device in 4096-byte blocks and feeds a
 * deflate stream into one QByteArray. Inflate expands a whole stored stream in 65536-byte blocks
 * into a sink or device and checks that it gives exactly the announced size. TDeflater and
 * TInflater own a z_stream and end it on every exit path, exceptions included. Head inflates only
 * into a small buffer to peek at a file's first bytes.
 */
#include "services/backup/ZipDeflate.h"

#include <zlib.h>

#include <QBuffer>
#include <vector>

#include "platform/core/SystemErrorText.h"
#include "services/backup/ZipValues.h"

namespace {

constexpr int kBlock = 4096;
// Inflated data is written in larger blocks: fewer writes for the same bytes.
constexpr int kOutBlock = 65536;

struct TDeflater {
  z_stream z{};
  explicit TDeflater(int level) {
    // Window bits 15 give a zlib-wrapped stream rather than raw deflate or gzip, matching the 15
    // given to inflateInit2.
    if (deflateInit2(&z, ZipDeflate::ZlibLevel(level), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
      throw EKorvaneZip(QStringLiteral("No se puede iniciar la compresión"));
  }
  ~TDeflater() { deflateEnd(&z); }
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;
};

struct TInflater {
  z_stream z{};
  TInflater() {
    if (inflateInit2(&z, 15) != Z_OK)
      throw EKorvaneZip(QStringLiteral("No se puede iniciar la descompresión"));
  }
  ~TInflater() { inflateEnd(&z); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
};

// Feeds one input block (flush Z_FINISH at the end) and appends what comes out.
void Deflate(z_stream& z, const char* data, int size, int flush, QByteArray& out) {
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = static_cast<uInt>(size);
  // Output goes through a 16384-byte buffer. The loop repeats while deflate fills it, since a full
  // buffer may mean more output is waiting.
  char buffer[kBlock * 4];
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    deflate(&z, flush);
    out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
  } while (z.avail_out == 0);
}

[[noreturn]] void Damaged(const QString& name) {
  throw EKorvaneZip(
      QStringLiteral("Los datos del archivo \"%1\" de la copia de seguridad están dañados").arg(name));
}

}  // namespace

namespace ZipDeflate {

// Archive level 2 and any unknown level fall to zlib's default, while 3 becomes zlib's best level,
// 9.
int ZlibLevel(int level) {
  switch (level) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 3:
      return 9;
    default:
      return Z_DEFAULT_COMPRESSION;
  }
}

QByteArray Compress(QIODevice& in, int level, const TProgress& progress) {
  TDeflater deflater(level);
  QByteArray out;
  char block[kBlock];
  qint64 consumed = 0;
  for (;;) {
    const qint64 read = in.read(block, kBlock);
    if (read < 0)
      throw EKorvaneZip(QStringLiteral("Error al leer el archivo: ") +
                        SystemErrorText::Spanish(in.errorString()));
    consumed += read;
    // A read of 0 bytes marks the end, and that final call flushes with Z_FINISH. An empty device
    // therefore still yields a complete stream.
    const bool last = read == 0;
    Deflate(deflater.z, block, static_cast<int>(read), last ? Z_FINISH : Z_NO_FLUSH, out);
    if (progress) progress(consumed);
    if (last) break;
  }
  return out;
}

// Runs the device version over an in-memory buffer, without progress.
QByteArray Compress(const QByteArray& bytes, int level) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return Compress(buffer, level);
}

void Inflate(const QByteArray& data, qint64 size, const TSink& sink, const QString& name,
             const TProgress& progress) {
  TInflater inflater;
  z_stream& z = inflater.z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = static_cast<uInt>(data.size());
  std::vector<char> buffer(kOutBlock);
  char* block = buffer.data();
  qint64 written = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(block);
    z.avail_out = kOutBlock;
    status = inflate(&z, Z_NO_FLUSH);
    // Any other status, such as Z_DATA_ERROR, means the data is damaged.
    if (status != Z_OK && status != Z_STREAM_END) Damaged(name);
    const qint64 produced = kOutBlock - z.avail_out;
    // With all input consumed and nothing produced, zlib cannot go on, so without this check the
    // loop would never reach Z_STREAM_END.
    if (produced == 0 && status == Z_OK && z.avail_in == 0) Damaged(name);  // stream cut short
    written += produced;
    // Checked on each block, so an entry inflating past its stated size stops before that extra
    // block reaches the sink.
    if (written > size) Damaged(name);
    if (produced > 0) sink(block, produced);
    if (progress) progress(written);
  }
  // Ending early is also damage, for example size 1000 with a stream that ends after 900 bytes.
  if (written != size) Damaged(name);
}

void Inflate(const QByteArray& data, qint64 size, QIODevice& out, const QString& name,
             const TProgress& progress) {
  // A short write raises, which stops Inflate as a TSink may.
  const auto write = [&out](const char* block, qint64 count) {
    if (out.write(block, count) != count)
      throw EKorvaneZip(QStringLiteral("Error al escribir el archivo: ") +
                        SystemErrorText::Spanish(out.errorString()));
  };
  Inflate(data, size, write, name, progress);
}

QByteArray Head(const QByteArray& data, int count) {
  TInflater inflater;
  z_stream& z = inflater.z;
  QByteArray head(count, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(head.data());
  z.avail_out = static_cast<uInt>(count);
  int status = Z_OK;
  while (status == Z_OK && z.avail_out > 0) {
    status = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR means no progress was possible, as with truncated input, and what was inflated
    // so far is kept.
    if (status == Z_BUF_ERROR) break;
  }
  // Shortened to what was produced. Errors such as Z_DATA_ERROR also end the loop and keep the
  // partial head.
  head.truncate(count - static_cast<int>(z.avail_out));
  return head;
}

}  // namespace ZipDeflate
