#pragma once
// The entries of a zip file (an .xlsx or .ods workbook) read whole, through libzip.
#include <QByteArray>
#include <QString>

class TZipEntries {
public:
  // Raises when the file is not a zip archive; `kind` names what it should have been.
  TZipEntries(const QString& file, const QString& kind);
  ~TZipEntries();
  TZipEntries(const TZipEntries&) = delete;
  TZipEntries& operator=(const TZipEntries&) = delete;

  bool Has(const QString& name) const;
  // The entry's bytes; raises when it is missing or cannot be read.
  QByteArray Read(const QString& name) const;

private:
  QString m_file;
  QString m_kind;
  struct zip* m_zip = nullptr;
};
