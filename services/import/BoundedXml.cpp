/*
 * Wraps QXmlStreamReader, counting open elements so the nesting depth is checked at each start
 * tag, and turning a DTD token into a reader error.
 */
#include "services/import/BoundedXml.h"

#include "services/import/ImportLimits.h"

QXmlStreamReader::TokenType TBoundedXml::Next() {
  const QXmlStreamReader::TokenType token = m_xml.readNext();
  if (token == QXmlStreamReader::StartElement) {
    ImportLimits::CheckDepth(++m_depth);
  } else if (token == QXmlStreamReader::EndElement) {
    --m_depth;
  } else if (token == QXmlStreamReader::DTD) {
    m_xml.raiseError(QStringLiteral("declaración de tipo de documento"));
  }
  return m_xml.tokenType();
}

QString TBoundedXml::ElementText() {
  QString text = m_xml.readElementText();
  // readElementText consumes the end tag without going through Next, so the depth is lowered here.
  --m_depth;
  ImportLimits::CheckField(text.size());
  return text;
}

// Token by token, so that what is skipped keeps to the bounds as well.
void TBoundedXml::Skip() {
  // The loop stops once the current element's end tag brings the depth below its starting value.
  const int depth = m_depth;
  while (!m_xml.atEnd() && m_depth >= depth) Next();
}
