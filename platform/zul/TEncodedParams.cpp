#include "platform/zul/TEncodedParams.h"

#include <QString>
#include <QStringEncoder>
#include <algorithm>

void TEncodedParams::AddText(QStringView text) {
  const qsizetype start = m_text.size();
  const qsizetype room = start + 3 * text.size();
  if (m_text.capacity() < room) m_text.reserve(std::max(room, 2 * m_text.capacity()));
  m_text.resize(room);
  QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  char* const end = utf8.appendToBuffer(m_text.data() + start, text);
  if (utf8.hasError()) {
    m_text.resize(start);
    m_text += text.toString().toUtf8();
  } else {
    m_text.resize(end - m_text.constData());
  }
  m_params.push_back({Kind::Text, start, 0, m_text.size() - start});
}

void TEncodedParams::Truncate(Mark mark) {
  m_params.resize(mark.params);
  m_text.resize(mark.text);
}
