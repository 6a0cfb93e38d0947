#include "services/import/MdbSource.h"

#include "platform/core/Exceptions.h"

// Asks the reading helper for the table list once and keeps it, so a read of any other name is
// refused before the helper runs.
TMdbSource::TMdbSource(const QString& file)
    : m_reader(QStringLiteral("mdb"), file, QStringLiteral("de Access (.mdb)")),
      m_tables(m_reader.Tables()) {}

QStringList TMdbSource::Tables() { return m_tables; }

TImportTable TMdbSource::Read(const QString& table) {
  if (!m_tables.contains(table)) throw Exception(QStringLiteral("No existe la tabla «%1»").arg(table));
  return m_reader.Read(table);
}
