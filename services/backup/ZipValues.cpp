/*
 * Encodes and decodes the tagged values of the archive format. TZipValueWriter appends a tag byte
 * and then little-endian data. It picks the narrowest integer form, and a one-byte or four-byte
 * length for Windows-1252 text. TZipValueReader walks the image with m_pos and checks every read
 * against the end with Need. It raises EKorvaneZip when data runs out or a tag is not the expected
 * one.
 */
#include "services/backup/ZipValues.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>
#include <cstring>

namespace ZipValues {

QByteArray ToWindows1252(const QString& text) {
  QStringEncoder encoder("windows-1252");
  // Without a windows-1252 codec, Latin-1 is used instead, in both directions.
  if (!encoder.isValid()) return text.toLatin1();
  return encoder.encode(text);
}

QString FromWindows1252(QByteArrayView bytes) {
  QStringDecoder decoder("windows-1252");
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

QString NotInWindows1252(const QString& text) {
  // A text that survives the round trip needs no scan. Otherwise each code point is tried alone,
  // and each one lacking is listed once.
  if (FromWindows1252(ToWindows1252(text)) == text) return {};
  QString lacking;
  for (const uint c : text.toUcs4()) {
    const char32_t code = c;
    const QString one = QString::fromUcs4(&code, 1);
    if (FromWindows1252(ToWindows1252(one)) != one && !lacking.contains(one)) lacking += one;
  }
  return lacking;
}

}  // namespace ZipValues

namespace {

template <typename T>
void AppendLittle(QByteArray& out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian(value, bytes);
  out.append(bytes, sizeof(T));
}

[[noreturn]] void ReadError(const QString& what) {
  throw EKorvaneZip(QStringLiteral("Error de lectura de la copia de seguridad: ") + what);
}

}  // namespace

void TZipValueWriter::Integer(qint32 value) {
  // For example, 100 takes kInt8 plus one byte, 1000 takes kInt16 plus two, and 100000 takes
  // kInt32 plus four.
  if (value >= -128 && value <= 127) {
    m_out.append(ZipValues::kInt8);
    m_out.append(static_cast<char>(static_cast<qint8>(value)));
  } else if (value >= -32768 && value <= 32767) {
    m_out.append(ZipValues::kInt16);
    AppendLittle<qint16>(m_out, static_cast<qint16>(value));
  } else {
    m_out.append(ZipValues::kInt32);
    AppendLittle<qint32>(m_out, value);
  }
}

void TZipValueWriter::DateTime(double value) {
  m_out.append(ZipValues::kDate);
  quint64 bits;
  // The double's bits are stored unchanged in little-endian order, so the value round-trips
  // exactly.
  std::memcpy(&bits, &value, sizeof bits);
  AppendLittle<quint64>(m_out, bits);
}

void TZipValueWriter::Text(const QString& text) {
  const QByteArray bytes = ZipValues::ToWindows1252(text);
  // The length counts encoded bytes, not characters, and up to 255 it fits the single byte after
  // kText.
  if (bytes.size() <= 255) {
    m_out.append(ZipValues::kText);
    m_out.append(static_cast<char>(static_cast<quint8>(bytes.size())));
  } else {
    m_out.append(ZipValues::kLongText);
    AppendLittle<qint32>(m_out, static_cast<qint32>(bytes.size()));
  }
  m_out.append(bytes);
}

void TZipValueWriter::Raw32(qint32 value) { AppendLittle<qint32>(m_out, value); }

void TZipValueReader::Need(qint64 size) const {
  // Compared against the bytes remaining, so a negative size, such as a long-text length read as
  // negative, is refused too.
  if (size < 0 || size > m_image.size() - m_pos)
    ReadError(QStringLiteral("los datos terminan antes de tiempo"));
}

quint8 TZipValueReader::Byte() {
  Need(1);
  return static_cast<quint8>(m_image[m_pos++]);
}

QByteArrayView TZipValueReader::Raw(qint64 size) {
  Need(size);
  const QByteArrayView bytes = m_image.sliced(m_pos, size);
  m_pos += size;
  return bytes;
}

qint32 TZipValueReader::Raw32() { return qFromLittleEndian<qint32>(Raw(4).data()); }

double TZipValueReader::RawDouble() {
  const quint64 bits = qFromLittleEndian<quint64>(Raw(8).data());
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void TZipValueReader::Expect(char tag) {
  if (static_cast<char>(Byte()) != tag)
    ReadError(QStringLiteral("tipo de valor inesperado en la posición %1").arg(m_pos - 1));
}

qint32 TZipValueReader::Integer() {
  switch (static_cast<char>(Byte())) {
    case ZipValues::kInt8:
      // Sign-extended from the single byte, so 0xFF reads as -1.
      return static_cast<qint8>(Byte());
    case ZipValues::kInt16:
      return qFromLittleEndian<qint16>(Raw(2).data());
    case ZipValues::kInt32:
      return Raw32();
    default:
      ReadError(QStringLiteral("se esperaba un número en la posición %1").arg(m_pos - 1));
  }
}

double TZipValueReader::DateTime() {
  Expect(ZipValues::kDate);
  return RawDouble();
}

QString TZipValueReader::Text() {
  qint64 size = 0;
  switch (static_cast<char>(Byte())) {
    case ZipValues::kText:
      size = Byte();
      break;
    case ZipValues::kLongText:
      size = Raw32();
      break;
    default:
      ReadError(QStringLiteral("se esperaba un texto en la posición %1").arg(m_pos - 1));
  }
  return ZipValues::FromWindows1252(Raw(size));
}

QByteArrayView TZipValueReader::ZeroTerminated() {
  // The returned bytes exclude the NUL, and m_pos moves past it.
  const qsizetype end = m_image.indexOf('\0', m_pos);
  if (end < 0) ReadError(QStringLiteral("falta el final de un texto"));
  const QByteArrayView bytes = m_image.sliced(m_pos, end - m_pos);
  m_pos = end + 1;
  return bytes;
}
