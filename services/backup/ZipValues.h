#pragma once
// The typed values of the archive image (the value encoding of the component
// streams): list start 01, list end 00, integers 02/03/04 in their shortest form,
// date-time 11 + double, texts 06 (one-byte length) or 0C (four-byte length) in
// Windows-1252. All integers little-endian.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "platform/core/Exceptions.h"

// An error of the archive object itself.
LUMA_DECLARE_EXCEPTION(EKorvaneZip, Exception)

namespace ZipValues {

enum : char {
  kListEnd = 0x00,
  kListStart = 0x01,
  kInt8 = 0x02,
  kInt16 = 0x03,
  kInt32 = 0x04,
  kText = 0x06,
  kLongText = 0x0C,
  kDate = 0x11
};

QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(QByteArrayView bytes);
// The characters of the text that Windows-1252 cannot hold, each once, in order
// (empty when it holds them all).
QString NotInWindows1252(const QString& text);

}  // namespace ZipValues

class TZipValueWriter {
public:
  explicit TZipValueWriter(QByteArray& out) : m_out(out) {}
  void ListStart() { m_out.append(ZipValues::kListStart); }
  void ListEnd() { m_out.append(ZipValues::kListEnd); }
  void Integer(qint32 value);
  void DateTime(double value);
  void Text(const QString& text);
  void Raw32(qint32 value);
  void Raw(QByteArrayView bytes) { m_out.append(bytes); }

private:
  QByteArray& m_out;
};

// Reads values from an image; every read past the end or of another type raises a
// read error, so a damaged image stops instead of being guessed at.
class TZipValueReader {
public:
  explicit TZipValueReader(QByteArrayView image) : m_image(image) {}
  void ListStart() { Expect(ZipValues::kListStart); }
  void ListEnd() { Expect(ZipValues::kListEnd); }
  qint32 Integer();
  double DateTime();
  QString Text();
  qint32 Raw32();
  double RawDouble();
  quint8 Byte();
  QByteArrayView Raw(qint64 size);
  // The bytes up to a 00 byte, which is consumed (earlier form).
  QByteArrayView ZeroTerminated();
  qint64 Position() const { return m_pos; }

private:
  void Expect(char tag);
  void Need(qint64 size) const;

  QByteArrayView m_image;
  qint64 m_pos = 0;
};
