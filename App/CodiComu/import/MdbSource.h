#pragma once
// Access databases (.mdb) as an import source: the user tables, values typed by
// their columns.
#include <memory>

#include "App/CodiComu/import/ImportSource.h"

class TMdbReader;

class TMdbSource : public TImportSource {
public:
  explicit TMdbSource(const QString& file);
  ~TMdbSource() override;
  QStringList Tables() override;
  TImportTable Read(const QString& table) override;

private:
  QString m_file;
  std::unique_ptr<TMdbReader> m_reader;
};
