#pragma once
// A report's records read from the database: the master query with "{where}"
// replaced by the condition selecting the records (every record when empty), and
// for each master row the detail query with ":Campo" replaced by the row's value (and
// "{where}" by the same condition, for a detail that lists what a master row sums up).

#include <QString>

#include "reports/ReportLayout.h"

class TDataBaseZUL;

TReportSource DatabaseReportSource(TDataBaseZUL& db, const TReportDefinition& report, const QString& where);
