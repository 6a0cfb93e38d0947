#pragma once
// A QXmlStreamReader over a workbook's part that keeps to the import's bounds: no
// document type declaration (the parts never have one, and its entities could
// expand a few bytes into gigabytes) and no nesting beyond ImportLimits::kXmlDepth.
#include <QXmlStreamReader>

class TBoundedXml {
public:
  explicit TBoundedXml(const QByteArray& bytes) : m_xml(bytes) {}

  QXmlStreamReader& Xml() { return m_xml; }
  bool AtEnd() const { return m_xml.atEnd(); }
  bool HasError() const { return m_xml.hasError(); }
  // The next token. A declaration of a document type ends the reading as an error;
  // nesting past the bound raises its refusal.
  QXmlStreamReader::TokenType Next();
  // The text of the element just started, the reader after its end.
  QString ElementText();
  // Past the end of the element just started.
  void Skip();

private:
  QXmlStreamReader m_xml;
  int m_depth = 0;
};
