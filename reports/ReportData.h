#pragma once
// A report's records read from the database: the master query with "{where}"
// replaced by the condition selecting the records (every record when empty), and
// for each master row the detail query with ":Campo" replaced by the row's value (and
// "{where}" by the same condition, for a detail that lists what a master row sums up).
// A report only reads: each query must be one read-only SELECT (checked by the
// engine before it runs), and the caller holds the connection read-only meanwhile
// (TConnectionSafety::TReadOnly).

#include <QString>

#include "reports/ReportLayout.h"

class TDataBaseZUL;

TReportSource DatabaseReportSource(TDataBaseZUL& db, const TReportDefinition& report, const QString& where);

// Raises Exception naming the report and the query when its master or detail query,
// with "{where}" replaced by the condition and ":Campo" by null, is not one read-only
// SELECT, or cannot be prepared on `db` (a missing table or column).
void CheckReportQueries(TDataBaseZUL& db, const TReportDefinition& report, const QString& where = QString());
