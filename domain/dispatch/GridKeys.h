#pragma once
// The key values of a data grid's rows, as processes take them from the list grid
// they were called from, and such a list written as text.

#include <QString>
#include <QVector>

class TDBGrid;

// A list of record keys.
using TArrayOfInteger = QVector<qint32>;

// Which rows GetIDsDelDBGrid collects.
enum TGridKeysMode : int { gkAll = 0, gkCurrent = 1, gkSelected = 2 };

// Fills `keys` with the field's value (as a 32-bit integer, null as 0) of every row,
// the current row or the selected rows (in selection order) and returns how many.
// Raises message 1200 when the grid has no rows and 1201 when the field is missing.
// The grid stays on its row.
int GetIDsDelDBGrid(TDBGrid& grid, const QString& field, int mode, TArrayOfInteger& keys);

// "3,15,7"; empty for no keys.
QString IDsATexto(const TArrayOfInteger& keys);
