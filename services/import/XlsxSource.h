#pragma once
// Office Open XML workbooks (.xlsx): the sheets in workbook order; shared and inline
// strings, numbers, booleans, and numbers whose format shows a date read as dates.
#include <memory>

#include "services/import/ImportSource.h"

class TZipEntries;

class TXlsxSource : public TImportSource {
public:
  explicit TXlsxSource(const QString& file);
  ~TXlsxSource() override;
  QStringList Tables() override;
  TImportTable Read(const QString& table) override;

private:
  QString m_file;
  std::unique_ptr<TZipEntries> m_zip;
  QStringList m_names;
  QStringList m_parts;  // the sheet entries, as m_names
};
