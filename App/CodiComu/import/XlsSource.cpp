/*
 * Reads .xls workbooks through FreeXL. The constructor opens the file and collects the worksheet
 * names once. Read finds a sheet by its position in that list, makes it the active worksheet and
 * reads every cell within its dimensions into rows of QVariant. It then hands the grid to
 * SheetTable::FromCells. The FreeXL handle is held for the object's life and closed in the
 * destructor, which is why copying is deleted.
 */
#include "App/CodiComu/import/XlsSource.h"

#include <freexl.h>

#include <QDate>
#include <QDateTime>
#include <QFile>

#include "App/CodiComu/import/SheetTable.h"
#include "platform/core/Exceptions.h"

namespace {

const QString kKind = QStringLiteral("de Excel 97 (.xls)");

// FreeXL gives dates and times as text, and they are parsed here: dates and times as ISO,
// date-times as "yyyy-MM-dd HH:mm:ss" marked UTC. Empty text and any cell type not listed become
// null.
QVariant CellValue(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return cell.value.int_value;
    case FREEXL_CELL_DOUBLE:
      return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
      const QString text = QString::fromUtf8(cell.value.text_value);
      return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FREEXL_CELL_DATE:
      return QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
    case FREEXL_CELL_DATETIME: {
      QDateTime stamp = QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                              QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      stamp.setTimeSpec(Qt::UTC);
      return stamp;
    }
    case FREEXL_CELL_TIME:
      return QTime::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate);
    default:
      return {};
  }
}

}  // namespace

TXlsSource::TXlsSource(const QString& file) : m_file(file) {
  if (!QFile::exists(file)) throw Exception(QStringLiteral("No se encuentra el archivo %1").arg(file));
  if (freexl_open(QFile::encodeName(file).constData(), &m_handle) != FREEXL_OK) {
    // A failed open may still have set the handle, so it is closed and cleared before raising.
    // This leaves the destructor nothing to close.
    if (m_handle) freexl_close(m_handle);
    m_handle = nullptr;
    ArchivoNoValido(file, kKind);
  }
  unsigned int count = 0;
  // If the count cannot be read, the sheet list is left empty instead of raising.
  if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) count = 0;
  for (unsigned short i = 0; i < count; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(m_handle, i, &name) == FREEXL_OK && name)
      m_names << QString::fromUtf8(name);
  }
}

TXlsSource::~TXlsSource() {
  if (m_handle) freexl_close(m_handle);
}

QStringList TXlsSource::Tables() { return m_names; }

TImportTable TXlsSource::Read(const QString& table) {
  // The sheet is looked up by name, so with duplicate names the first one wins.
  const qsizetype sheet = m_names.indexOf(table);
  if (sheet < 0) throw Exception(QStringLiteral("No existe la hoja «%1»").arg(table));
  unsigned int rows = 0;
  unsigned short columns = 0;
  // Either the selection or the dimensions query failing is treated as a damaged file.
  if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(sheet)) != FREEXL_OK ||
      freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
    ArchivoNoValido(m_file, kKind);
  QList<QVariantList> cells;
  cells.reserve(rows);
  for (unsigned int r = 0; r < rows; ++r) {
    QVariantList row;
    row.reserve(columns);
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue cell;
      // A single unreadable cell rejects the whole sheet.
      if (freexl_get_cell_value(m_handle, r, c, &cell) != FREEXL_OK) ArchivoNoValido(m_file, kKind);
      row << CellValue(cell);
    }
    cells << row;
  }
  return SheetTable::FromCells(cells);
}
