#pragma once
// Excel 97-2003 workbooks (.xls): the worksheets in order, cells as the file types
// them (integers, numbers, text, dates and times), read through FreeXL by the
// reading helper in a child process (TChildReader).
#include "services/import/ChildReader.h"
#include "services/import/ImportSource.h"

class TXlsSource : public TImportSource {
public:
  // Raises when the file is not a workbook or the helper fails.
  explicit TXlsSource(const QString& file);
  QStringList Tables() override;
  TImportTable Read(const QString& table) override;

private:
  TChildReader m_reader;
  QStringList m_names;
};
