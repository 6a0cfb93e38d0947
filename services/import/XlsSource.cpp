/*
 * Lists the sheets of a .xls workbook once, at construction, through the child-process reader.
 * Read asks the helper for one sheet by its zero-based position, sent as text, and turns the rows
 * it returns into a table.
 */
#include "services/import/XlsSource.h"

#include "platform/core/Exceptions.h"
#include "services/import/SheetTable.h"

TXlsSource::TXlsSource(const QString& file)
    : m_reader(QStringLiteral("xls"), file, QStringLiteral("de Excel 97 (.xls)")),
      m_names(m_reader.Tables()) {}

QStringList TXlsSource::Tables() { return m_names; }

TImportTable TXlsSource::Read(const QString& table) {
  const qsizetype sheet = m_names.indexOf(table);
  if (sheet < 0) throw Exception(QStringLiteral("No existe la hoja «%1»").arg(table));
  const TImportTable grid = m_reader.Read(QString::number(sheet));
  // A valid answer from the helper carries only rows, so any column names mark it as unusable.
  if (!grid.columns.isEmpty())
    throw Exception(
        QStringLiteral("No se pudo leer el archivo de Excel 97 (.xls): el programa auxiliar dio una "
                       "respuesta no válida"));
  return SheetTable::FromCells(grid.rows);
}
