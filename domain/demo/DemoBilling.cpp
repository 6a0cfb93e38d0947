/*
 * Bills the demo school month by month: for each billed month and each centre, it makes the first
 * centre loaded as current, runs invoice generation for all of that centre's students and marks
 * invoices as collected. Cash students' invoices are collected on day 5 of their month, and so are
 * direct-debit ones except in the last month. In that month the first centre's direct debits are
 * sent in one SEPA remittance file, and the bank returns one of them.
 */
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include "domain/demo/DemoSteps.h"
#include "domain/invoices/InvoiceActions.h"
#include "domain/invoices/InvoiceRun.h"
#include "domain/records/CurrentCentre.h"
#include "domain/sepa/Norma19Remittance.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

// Reads the first column of every row into a list, in the query's order; a query with no rows
// gives an empty list.
TArrayOfInteger Keys(TDataBaseZUL& db, const QString& sql) {
  auto rows = db.GetTSQLDataSet(sql);
  rows->Open();
  TArrayOfInteger keys;
  for (rows->First(); !rows->Eof(); rows->Next()) keys << rows->Fields(0).AsInteger();
  return keys;
}

TArrayOfInteger StudentsOf(TDataBaseZUL& db, int centre) {
  return Keys(db,
              QStringLiteral("SELECT IDAlumnoT01 FROM T01Alumnos WHERE IDCentroT01=%1 ORDER BY IDAlumnoT01")
                  .arg(centre));
}

TDateTime Day(const QDate& month, int day) { return DayDate::Encode(month.year(), month.month(), day); }

// Records each invoice as collected on the given day, one call per invoice, with the same fixed
// options for all.
void Collect(TDataBaseZUL& db, const TArrayOfInteger& invoices, TDateTime day) {
  for (const int invoice : invoices)
    InvoiceActions::CobraFactura(db, invoice, 0, false, -1, 0, false, day, true);
}

}  // namespace

namespace DemoSteps {

void Billing(TDataBaseZUL& db, const TDemoOptions& options, const TDemoSchoolRows& rows,
             const TDemoPaymentMethods& methods, int series) {
  // Held as a set so that sorting each created invoice by student is a lookup.
  const QSet<int> directDebit(rows.directDebitStudents.cbegin(), rows.directDebitStudents.cend());
  TArrayOfInteger remitted;
  for (int index = 0; index < options.months; ++index) {
    const QDate month = Month(options, index);
    // Only the last month leaves direct debits unpaid here.
    const bool last = index == options.months - 1;
    for (const int centre : rows.centres) {
      CurrentCentre::CargaCentroActual(db, centre);
      TInvoiceRunRequest request;
      request.month = month.month();
      request.year = month.year();
      request.date = Day(month, 1);
      request.series = series;
      request.seriesText = QStringLiteral("A");
      request.students = StudentsOf(db, centre);
      request.options = TInvoiceRunOptions::Stored(db);
      TArrayOfInteger atDesk;
      TArrayOfInteger byBank;
      // Each created invoice goes to the bank list when its student pays by direct debit, and to
      // the desk list otherwise.
      for (const TCreatedInvoice& invoice : InvoiceRun::GeneraFacturas(db, request).invoices)
        (directDebit.contains(invoice.student) ? byBank : atDesk) << invoice.key;
      // Cash is paid at the desk within the month; the bank's earlier months are in.
      Collect(db, atDesk, Day(month, 5));
      if (!last) {
        Collect(db, byBank, Day(month, 5));
      } else if (centre == rows.centres.front()) {
        // Only the first centre's last-month debits are kept for the remittance.
        remitted = byBank;
      }
      // The other centre's last direct debits wait for their remittance.
    }
  }
  // If the first centre has no direct-debit students there is nothing to remit, and billing ends.
  if (remitted.isEmpty()) return;
  // The first centre's last month goes to the bank in one remittance, and the bank
  // returns one debit.
  const QDate month = Month(options, options.months - 1);
  // The first centre is loaded again because the loop's last pass left the last centre loaded as
  // current.
  CurrentCentre::CargaCentroActual(db, rows.centres.front());
  // The remittance file lives in a temporary folder that is removed when folder goes out of scope,
  // so only the database keeps the remittance.
  QTemporaryDir folder;
  if (!folder.isValid()) throw EFileError(QStringLiteral("No se puede crear una carpeta temporal"));
  Norma19::TRemittanceRequest request;
  request.formaCobro = methods.directDebit;
  request.fechaCobro = Day(month, 5);
  request.facturas = remitted;
  request.archivo = QDir(folder.path()).filePath(QStringLiteral("remesa.xml"));
  Norma19::MakeRemittance(db, request);
  // The first remitted invoice is returned four days after the collection date, with the reason
  // code AM04.
  InvoiceActions::DevuelveFactura(db, remitted.front(), QStringLiteral("AM04"), Day(month, 9));
}

}  // namespace DemoSteps
