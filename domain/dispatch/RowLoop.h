#pragma once
// The loops of the cascades: every row of a query, read in full before the first
// step so that a step may change the tables the query reads.

#include <QString>
#include <functional>

class TSQLDataSet;

class TDataBaseZUL;

namespace RowLoop {

// Runs `each` on every row of the Jet query on the default database; `recNo` counts
// from 1 up to `count`.
void ForEachRow(TDataBaseZUL& db, const QString& sql,
                const std::function<void(TSQLDataSet& row, int recNo, int count)>& each);

// The progress percentage recNo × 100 / (count + extra), to the nearest integer
// (0 when the divisor is 0).
int Percent(int recNo, int count, int extra = 0);

}  // namespace RowLoop
