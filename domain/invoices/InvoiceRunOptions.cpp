/*
 * Reads the invoice run's six options from a database's application parameters, and turns a set of
 * options into the translated summary text. Summary works on the struct alone and never touches
 * the database.
 */
#include "domain/invoices/InvoiceRunOptions.h"

#include <QStringList>

#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"

// Each parameter falls back to the same default as the struct's own initializer, so an empty
// parameter set gives a default-constructed TInvoiceRunOptions.
TInvoiceRunOptions TInvoiceRunOptions::Stored(TDataBaseZUL& db) {
  const TParametrosApp& prm = ParametrosApp(db);
  TInvoiceRunOptions options;
  options.groupByStudent = prm.GetBoolean(QStringLiteral("AgruparPorAlumno"), false);
  options.avoidSameDate = prm.GetBoolean(QStringLiteral("EvitarDuplicadosFechaFactura"), true);
  options.avoidSameMonth = prm.GetBoolean(QStringLiteral("EvitarDuplicadosConceptos"), true);
  options.numberInvoices = prm.GetBoolean(QStringLiteral("NumerarFacturas"), true);
  options.billRelated = prm.GetBoolean(QStringLiteral("FacturarAlAlumnoRelacionado"), false);
  options.checkLeavingDates = prm.GetBoolean(QStringLiteral("ComprobarFechaBajaMatrAlFact"), false);
  return options;
}

namespace InvoiceRunOptions {

// Grouping, numbering and same-month avoidance each always add one of two messages; the other
// three options add a line only when set, so the summary has three to six lines.
QString Summary(const TInvoiceRunOptions& options) {
  QStringList lines;
  lines << ccExeTranslate(options.groupByStudent ? 10024 : 10025);
  lines << ccExeTranslate(options.numberInvoices ? 10026 : 10027);
  if (options.avoidSameDate) lines << ccExeTranslate(10028);
  lines << ccExeTranslate(options.avoidSameMonth ? 10029 : 10030);
  if (options.billRelated) lines << ccExeTranslate(10031);
  if (options.checkLeavingDates) lines << ccExeTranslate(10032);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace InvoiceRunOptions
