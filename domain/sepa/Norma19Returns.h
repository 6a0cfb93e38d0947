#pragma once
// The bank's returns of a remittance ("DEVOLUCIONES_NORMA19"): a return file read and
// each return matched to the invoice it debited (by end-to-end id; in the old AEB
// format by reference and amount), shown, and on acceptance every matched invoice
// returned (DevuelveFactura: the pending copy is made) in one transaction. A return
// that finds no collected invoice of its remittance is reported and not applied, so
// a file read twice applies nothing the second time.

#include <QString>
#include <QStringList>
#include <vector>

#include "domain/sepa/ReturnFiles.h"
#include "platform/core/Currency.h"

class TDataBaseZUL;

namespace Norma19 {

struct TReadReturn {
  ReturnFiles::TReturn datos;
  int factura = 0;      // 0: no invoice found
  QString numero;       // the invoice number as printed ("A-12"), empty when it has none
  QString descripcion;  // the invoice: number, series, addressee, total
  QString texto;        // the reason's Spanish text
  QString problema;     // why it is not applied; empty when it is
};

struct TReturnsReading {
  ReturnFiles::TFormato formato = ReturnFiles::TFormato::Norma19;
  std::vector<TReadReturn> devoluciones;
  int aplicables = 0;
  Currency total;  // of the applicable ones
};

// The Spanish text of a reason: an ISO code (catalogue "Norma19.iso_XXXX") or a digit of
// the old format (1310 + digit); 1319 when unknown.
QString ReasonText(const QString& motivo);

// Reads and matches; raises 1304 on a short record of the old format, the reader's
// refusal (no return file, beyond its limits), or when the file cannot be read or is
// no regular file. A return the reader refused on its own is listed with its reason.
TReturnsReading ReadReturns(TDataBaseZUL& db, const QString& archivo);

// One line per return: invoice key (empty when none), end-to-end id (the reference in
// the old format), amount, reason, its text, and "No se aplica: ..." when not applied.
QStringList ReturnLines(const TReturnsReading& lectura);

// Returns the applicable invoices in one transaction; the count.
int ApplyReturns(TDataBaseZUL& db, const TReturnsReading& lectura);

// The question before applying: the count and total of the applicable returns (No by default).
bool ConfirmReturns(const TReturnsReading& lectura);

// The whole process: read, lines, the question, the application. Returns the lines
// and, last, what was done.
QStringList ReturnsReport(TDataBaseZUL& db, const QString& archivo);

}  // namespace Norma19
