#pragma once
// The monthly invoice run: the active concept rows of the enrolments marked for a
// month become invoices (headers, lines, the series counter advanced, one-off
// concepts deactivated), every invoice is recalculated, and the whole run is
// committed in one transaction only when the person accepts the grand total.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "domain/dispatch/GridKeys.h"
#include "domain/invoices/InvoiceRunOptions.h"
#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"

// What one run bills.
struct TInvoiceRunRequest {
  int month = 0;  // 1..12
  int year = 0;
  TDateTime date = 0;  // the invoice date (its time of day is cut off)
  int series = 0;      // IDSerieT18
  QString seriesText;  // the series as the person chose it, for the final question
  TArrayOfInteger students;
  TInvoiceRunOptions options;
};

// One invoice the run created.
struct TCreatedInvoice {
  int key = 0;
  QString series;
  QVariant number;  // null when invoices are not numbered
  int student = 0;  // the billed student
  Currency total;
};

struct TInvoiceRunResult {
  std::vector<TCreatedInvoice> invoices;
  Currency total;
  // The detail-template errors of the invoices' texts, each once.
  QStringList templateErrors;
};

class TDataBaseZUL;

namespace InvoiceRun {

// The selection statement of the run's concept rows.
QString SelectionSql(TDataBaseZUL& db, const TInvoiceRunRequest& request, const QString& studentsClause);

// The run itself. Raises 10016 when nothing qualifies, 10019 when the grand total
// is refused, or the error that stopped it; nothing is kept then.
TInvoiceRunResult GeneraFacturas(TDataBaseZUL& db, const TInvoiceRunRequest& request);

// What "&Facturar" does: the current centre, the month (10008) and the series
// (10009) checked, the leaving dates checked when the options ask for it (a silent
// stop raises EAbort), then the run.
TInvoiceRunResult Facturar(TDataBaseZUL& db, const TInvoiceRunRequest& request);

// The grand-total question (message 10018).
QString TotalQuestion(int count, Currency total, TDateTime date, const QString& seriesText);

}  // namespace InvoiceRun
