/*
 * Opens a read-only query and walks its rows with a 1-based counter, and turns positions into
 * rounded progress percentages.
 */
#include "domain/dispatch/RowLoop.h"

#include <cmath>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"

namespace RowLoop {

void ForEachRow(TDataBaseZUL& db, const QString& sql,
                const std::function<void(TSQLDataSet& row, int recNo, int count)>& each) {
  auto rows = db.GetTSQLDataSet(sql, nullptr, TOpenMode::ReadOnly);
  rows->Open();
  // The count is read once, before any step runs.
  const int count = rows->RecordCount();
  rows->First();
  for (int recNo = 1; !rows->Eof(); rows->Next(), ++recNo) each(*rows, recNo, count);
}

int Percent(int recNo, int count, int extra) {
  const int divisor = count + extra;
  if (divisor == 0) return 0;
  // Worked example: recNo 1 and count 3 give 33; lround sends halves away from zero.
  return static_cast<int>(std::lround(recNo * 100.0 / divisor));
}

}  // namespace RowLoop
