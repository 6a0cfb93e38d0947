#pragma once
// The header of a new invoice of the invoice run: the billed student's name and
// address, the payment data (the enrolment's own when it carries them, else the
// student's), the series and its next number; the amounts at zero unless the
// caller puts in the totals of its lines (the invoice run does).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

#include "domain/invoices/BilledStudents.h"
#include "platform/core/DayDate.h"
#include "platform/zul/sql/BoundSql.h"

class TDataBaseZUL;

namespace InvoiceHeader {

// Inserts the `T15FacturasCab` record and returns its key (the row just inserted).
// `enrolment` 0 for none; with `numberInvoices` the series' next number is given
// and the series counter advanced. Raises 10001 for a student below 1, 10002 for a
// missing student, and, in SEPA mode with a direct-debit payment method of the
// student, the missing-data or invalid-IBAN error about the account the invoice
// carries.
int CreaCabeceraFactura(TDataBaseZUL& db, int centre, int student, int series, int enrolment, TDateTime date,
                        bool numberInvoices);

// The header prepared, with the series code and the number it received and the
// values of the record, in the order of HeaderFields().
struct TNewInvoiceHeader {
  QString series;
  QVariant number;
  QVariantList values;
};
const QStringList& HeaderFields();

// A caller that writes many headers of one series keeps a THeaderRun: the series
// record is read by the first header only and its next number kept there, and the
// students loaded into `students` beforehand are not read again.
struct TSeriesState {
  bool read = false;
  bool exists = false;
  QVariant code;  // SerieT18
  QVariant next;  // NSiguienteFacturaT18
  int key = 0;
  bool unsaved = false;  // `next` not yet written to the series record
};
struct THeaderRun {
  explicit THeaderRun(TDataBaseZUL& database) : db(database) {}
  TDataBaseZUL& db;  // where the headers and the series counter are written
  TSeriesState series;
  TBilledStudents students;
  std::optional<TBoundInsert> insert;
  // The extra fields of the last insert and where each value goes (a position
  // among the record's values, or past them for a field of its own).
  QStringList extraFields;
  std::vector<qsizetype> extraAt;
};
// The header's record without writing it: the checks and the number of
// CreaCabeceraFactura, the series counter advanced in `run` only. A caller that knows
// the enrolment carries no payment data of its own says so with
// `enrolmentMayCarryData` false, and the enrolment is not read.
TNewInvoiceHeader PrepareHeader(int centre, int student, int series, int enrolment, TDateTime date,
                                bool numberInvoices, bool enrolmentMayCarryData, THeaderRun& run);
// Inserts a prepared record, the extra fields' values put in (replacing the
// prepared value of a field of the record); returns the key of the row inserted.
int InsertHeader(THeaderRun& run, QVariantList values, const QStringList& extraFields = {},
                 const QVariantList& extraValues = {});
// Writes the series counter that `run` advanced (inside the caller's transaction).
void SaveSeriesCounter(THeaderRun& run);

}  // namespace InvoiceHeader
