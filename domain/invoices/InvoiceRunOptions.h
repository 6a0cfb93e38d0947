#pragma once
// The options of the invoice run, kept as application parameters (edited in the
// options window), and the summary the invoice window shows of them.

#include <QString>

class TDataBaseZUL;

struct TInvoiceRunOptions {
  bool groupByStudent = false;     // "AgruparPorAlumno"
  bool avoidSameDate = true;       // "EvitarDuplicadosFechaFactura"
  bool avoidSameMonth = true;      // "EvitarDuplicadosConceptos"
  bool numberInvoices = true;      // "NumerarFacturas"
  bool billRelated = false;        // "FacturarAlAlumnoRelacionado"
  bool checkLeavingDates = false;  // "ComprobarFechaBajaMatrAlFact"

  // The options stored in `db` (the defaults above when absent).
  static TInvoiceRunOptions Stored(TDataBaseZUL& db);
};

namespace InvoiceRunOptions {

// One line per option (messages 10024..10032), joined by line breaks.
QString Summary(const TInvoiceRunOptions& options);

}  // namespace InvoiceRunOptions
