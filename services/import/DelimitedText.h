#pragma once
// Delimited text with a header row: the separator (";", "," or tab) and the encoding
// found from the bytes (UTF-16 with or without its mark, either byte order; UTF-8
// with or without its mark; Windows-1252, for the whole file or for the lines of a
// UTF-8 file that are not UTF-8, which the table's warnings name), quoted fields
// with separators, doubled quotes and line breaks inside. Every value is text; an
// empty field is null.
#include <QByteArray>

#include "services/import/ImportSource.h"

namespace DelimitedText {
// The first record names the columns; each later one is a row as long as they are
// (missing fields null, extra ones left out; blank lines skipped). Raises when a
// quoted field is not closed, when the bytes are not text (`file` names it) and past
// the import's bounds.
TImportTable Parse(const QByteArray& bytes, const QString& file = QString());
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
