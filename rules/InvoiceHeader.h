#pragma once
// The header of a new invoice of the invoice run: the billed student's name and
// address, the payment data (the enrolment's own when it carries them, else the
// student's), the series and its next number, amounts at zero for the
// recalculation to fill.

#include <QString>
#include <QVariant>

#include "platform/core/DayDate.h"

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
// A caller that writes many headers of one series passes `seriesState`: the series
// record is read by the first header only and its next number kept there.
struct TSeriesState {
  bool read = false;
  bool exists = false;
  QVariant code;  // SerieT18
  QVariant next;  // NSiguienteFacturaT18
};
TNewInvoiceHeader CreaCabecera(int centre, int student, int series, int enrolment, TDateTime date,
                               bool numberInvoices, bool enrolmentMayCarryData = true,
                               TSeriesState* seriesState = nullptr);

}  // namespace InvoiceHeader
