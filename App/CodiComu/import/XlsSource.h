#pragma once
// Excel 97-2003 workbooks (.xls) through FreeXL: the worksheets in order, cells as
// the file types them (integers, numbers, text, dates and times).
#include "App/CodiComu/import/ImportSource.h"

class TXlsSource : public TImportSource {
public:
  explicit TXlsSource(const QString& file);
  ~TXlsSource() override;
  TXlsSource(const TXlsSource&) = delete;
  TXlsSource& operator=(const TXlsSource&) = delete;
  QStringList Tables() override;
  TImportTable Read(const QString& table) override;

private:
  QString m_file;
  const void* m_handle = nullptr;
  QStringList m_names;
};
