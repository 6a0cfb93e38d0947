#pragma once
// The options of the invoice run, kept as application parameters (edited in the
// options window), and the summary the invoice window shows of them.

#include <QString>

struct TInvoiceRunOptions {
  bool groupByStudent = false;     // "AgruparPorAlumno"
  bool avoidSameDate = true;       // "EvitarDuplicadosFechaFactura"
  bool avoidSameMonth = true;      // "EvitarDuplicadosConceptos"
  bool numberInvoices = true;      // "NumerarFacturas"
  bool billRelated = false;        // "FacturarAlAlumnoRelacionado"
  bool checkLeavingDates = false;  // "ComprobarFechaBajaMatrAlFact"

  // The options stored in the default database (the defaults above when absent).
  static TInvoiceRunOptions Stored();
};

namespace InvoiceRunOptions {

// One line per option (messages 10024..10032), joined by line breaks.
QString Summary(const TInvoiceRunOptions& options);

}  // namespace InvoiceRunOptions
