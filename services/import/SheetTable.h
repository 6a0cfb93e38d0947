#pragma once
// What the spreadsheet readers share: a sheet's cells into a table whose first row
// holds the column names, and the day numbers of spreadsheet dates.
#include "services/import/ImportSource.h"

namespace SheetTable {
// The first row with a value names the columns (an unnamed one is "F" and its
// number); wholly empty rows are left out. Raises when the table, each row as wide
// as the widest, would pass the import's bounds.
TImportTable FromCells(const QList<QVariantList>& cells);
// A day number counted from 30/12/1899: a QDate, or a QDateTime when it has a time.
QVariant FromSerial(double serial);
// The column index of a cell reference such as "AB12" (0 for "A"), -1 when none.
int ColumnOf(QStringView reference);
}  // namespace SheetTable
