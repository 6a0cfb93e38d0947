/*
 * Appends values to one buffer: texts are encoded in place and blobs copied. Each value records
 * its kind, offset and byte length, which Truncate rolls back.
 */
#include "platform/zul/TEncodedParams.h"

#include <QString>
#include <QStringEncoder>
#include <algorithm>

void TEncodedParams::AddText(QStringView text) {
  const qsizetype start = m_bytes.size();
  // Each UTF-16 unit takes at most 3 bytes of UTF-8, so 10 units reserve 30 bytes.
  const qsizetype room = start + 3 * text.size();
  if (m_bytes.capacity() < room) m_bytes.reserve(std::max(room, 2 * m_bytes.capacity()));
  m_bytes.resize(room);
  QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  char* const end = utf8.appendToBuffer(m_bytes.data() + start, text);
  if (utf8.hasError()) {
    m_bytes.resize(start);
    m_bytes += text.toString().toUtf8();
  } else {
    m_bytes.resize(end - m_bytes.constData());
  }
  m_params.push_back({Kind::Text, start, 0, m_bytes.size() - start});
}

void TEncodedParams::AddBlob(QByteArrayView bytes) {
  const qsizetype start = m_bytes.size();
  m_bytes.append(bytes);
  m_params.push_back({Kind::Blob, start, 0, bytes.size()});
}

void TEncodedParams::Truncate(Mark mark) {
  m_params.resize(mark.params);
  m_bytes.resize(mark.text);
}
