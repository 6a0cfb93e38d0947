#pragma once
// The header of a new invoice of the invoice run: the billed student's name and
// address, the payment data (the enrolment's own when it carries them, else the
// student's), the series and its next number, amounts at zero for the
// recalculation to fill.

#include <QString>
#include <QVariant>
#include <optional>

#include "App/CodiComu/BoundSql.h"
#include "platform/core/DayDate.h"
#include "rules/BilledStudents.h"

namespace InvoiceHeader {

// Inserts the `T15FacturasCab` record and returns its key (the row just inserted).
// `enrolment` 0 for none; with `numberInvoices` the series' next number is given
// and the series counter advanced. Raises 10001 for a student below 1, 10002 for a
// missing student, and, in SEPA mode with a direct-debit payment method of the
// student, the missing-data or invalid-IBAN error about the account the invoice
// carries.
int CreaCabeceraFactura(int centre, int student, int series, int enrolment, TDateTime date,
                        bool numberInvoices);

// The same, with the series code and the number the header received. A caller that
// knows the enrolment carries no payment data of its own says so with
// `enrolmentMayCarryData` false, and the enrolment is not read.
struct TNewInvoiceHeader {
  int key = 0;
  QString series;
  QVariant number;
};
// A caller that writes many headers of one series passes `run`: the series record is
// read by the first header only and its next number kept there, and the students
// loaded into `students` beforehand are not read again.
struct TSeriesState {
  bool read = false;
  bool exists = false;
  QVariant code;  // SerieT18
  QVariant next;  // NSiguienteFacturaT18
  int key = 0;
  bool unsaved = false;  // `next` not yet written to the series record
};
struct THeaderRun {
  TSeriesState series;
  TBilledStudents students;
  std::optional<TInsercioLligada> insert;
};
// With `run`, the series counter is kept there and written by GuardaContadorSerie,
// which the caller runs after the last header, inside the same transaction.
TNewInvoiceHeader CreaCabecera(int centre, int student, int series, int enrolment, TDateTime date,
                               bool numberInvoices, bool enrolmentMayCarryData = true,
                               THeaderRun* run = nullptr);
void GuardaContadorSerie(THeaderRun& run);

}  // namespace InvoiceHeader
