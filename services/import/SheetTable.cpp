/*
 * Turns a sheet's grid of cell values into an import table, and converts spreadsheet day numbers
 * and cell references. FromCells skips leading empty rows, takes the first remaining row as column
 * names, and pads every later row to the widest width.
 */
#include "services/import/SheetTable.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "services/import/ImportLimits.h"

namespace {

// A row is empty when each value is invalid or an empty string; a zero or false still counts as a
// value.
bool Empty(const QVariantList& row) {
  for (const QVariant& value : row)
    if (value.isValid() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty()))
      return false;
  return true;
}

}  // namespace

namespace SheetTable {

TImportTable FromCells(const QList<QVariantList>& cells) {
  TImportTable table;
  qsizetype first = 0;
  while (first < cells.size() && Empty(cells.at(first))) ++first;
  if (first == cells.size()) return table;
  qsizetype width = 0;
  for (qsizetype r = first; r < cells.size(); ++r) width = std::max(width, cells.at(r).size());
  // Every row takes the width of the widest.
  ImportLimits::CheckColumns(width);
  // The header is not counted here, but empty rows dropped later are, so the checked count can
  // exceed the rows that end up in the table.
  ImportLimits::CheckRows(cells.size() - first - 1);
  ImportLimits::CheckCells(cells.size() - first, width);
  const QVariantList& header = cells.at(first);
  for (qsizetype c = 0; c < width; ++c) {
    const QString name = header.value(c).toString().trimmed();
    table.columns << (name.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : name);
  }
  for (qsizetype r = first + 1; r < cells.size(); ++r) {
    if (Empty(cells.at(r))) continue;
    QVariantList row = cells.at(r);
    // Short rows are padded with invalid values, so every row matches the header's width.
    row.resize(width);
    table.rows << row;
  }
  return table;
}

QVariant FromSerial(double serial) {
  const QDate base(1899, 12, 30);
  const double days = std::floor(serial);
  const QDate date = base.addDays(static_cast<qint64>(days));
  // Example: 1.5 is one day past the base, 31/12/1899, plus 43,200,000 ms, which is noon. A
  // negative serial such as -0.25 floors to -1 and adds 18 hours.
  const qint64 ms = std::llround((serial - days) * 86400000.0);
  if (ms == 0) return date;
  return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(ms);
}

int ColumnOf(QStringView reference) {
  int column = 0;
  qsizetype i = 0;
  // Past the last column of a sheet the number only has to stay too large.
  for (; i < reference.size() && reference.at(i).isLetter(); ++i)
    column = std::min(column * 26 + (reference.at(i).toUpper().unicode() - u'A' + 1), 1 << 20);
  // Example: for "AB12", A gives 1 and B gives 1*26+2 = 28, so the index is 27. Lowercase letters
  // count the same through toUpper.
  return i == 0 ? -1 : column - 1;
}

}  // namespace SheetTable
