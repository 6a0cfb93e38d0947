#pragma once
// Access databases (.mdb) as an import source: the user tables, values typed by
// their columns, read by the reading helper in a child process (TChildReader), so
// that a damaged file can never take the program down with mdbtools.
#include "services/import/ChildReader.h"
#include "services/import/ImportSource.h"

class TMdbSource : public TImportSource {
public:
  // Raises when the file is not an Access database or the helper fails.
  explicit TMdbSource(const QString& file);
  QStringList Tables() override;
  TImportTable Read(const QString& table) override;

private:
  TChildReader m_reader;
  QStringList m_tables;
};
