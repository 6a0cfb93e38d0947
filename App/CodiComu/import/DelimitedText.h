#pragma once
// Delimited text with a header row: the separator (";", "," or tab) and the encoding
// (UTF-8 with or without BOM, else Windows-1252) found from the bytes, quoted fields
// with separators, doubled quotes and line breaks inside. Every value is text; an
// empty field is null.
#include <QByteArray>

#include "App/CodiComu/import/ImportSource.h"

namespace DelimitedText {
// The first record names the columns; each later one is a row as long as they are
// (missing fields null, extra ones left out; blank lines skipped). Raises when a
// quoted field is not closed.
TImportTable Parse(const QByteArray& bytes);
}  // namespace DelimitedText

// One table, named as the file with "#" for its last dot (alumnos#csv).
class TDelimitedTextSource : public TImportSource {
public:
  explicit TDelimitedTextSource(QString file);
  QStringList Tables() override;
  TImportTable Read(const QString& table) override;

private:
  QString m_file;
};
