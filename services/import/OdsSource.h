#pragma once
// OpenDocument spreadsheets (.ods): the tables of content.xml in order; cells typed
// by office:value-type (float, percentage, currency, date, time, boolean, string),
// repeated rows and cells expanded except the empty run at the end of a sheet.
#include <memory>

#include "services/import/ImportSource.h"

class TZipEntries;

class TOdsSource : public TImportSource {
public:
  explicit TOdsSource(const QString& file);
  ~TOdsSource() override;
  QStringList Tables() override;
  TImportTable Read(const QString& table) override;

private:
  QString m_file;
  QByteArray m_content;
  QStringList m_names;
};
