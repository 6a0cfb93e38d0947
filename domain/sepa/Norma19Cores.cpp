/*
 * Builds the process definitions for the Norma 19 direct-debit remittance, the bank's returns,
 * saving a remittance file again and cancelling a remittance. Each definition pairs a window with
 * a headless core that reads required arguments and reports tab-separated lines. The remittance
 * core parses its arguments into a TRemittanceRequest, passes it to MakeRemittance and reports
 * through RemittanceReport. The other cores forward to ReturnsReport, SaveFile and
 * CancelRemittance.
 */
#include "domain/sepa/Norma19Cores.h"

#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/dispatch/TProcessDefinition.h"
#include "domain/sepa/Norma19Files.h"
#include "domain/sepa/Norma19Returns.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"

namespace Norma19 {

namespace {

using ProcessCores::Report;

// Every argument a core reads goes through RequiredArgument; the name is passed as Latin-1 text.
QVariant Argument(const TProcessRun& run, const char* name) {
  return ProcessCores::RequiredArgument(run, QString::fromLatin1(name));
}

void Remittance(TProcessRun& run) {
  TRemittanceRequest request;
  request.formaCobro = Argument(run, "FormaCobro").toInt();
  request.fechaCobro = Var::ToDateTime(Argument(run, "FechaCobro"));
  request.archivo = Argument(run, "Archivo").toString();
  const QString invoices = Argument(run, "Facturas").toString();
  // "todas" in any letter case selects every invoice, and the list stays empty.
  request.todas = invoices.compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0;
  if (!request.todas) {
    // For example, "12, 15,,20" gives 12, 15 and 20: empty parts are dropped and each key is
    // trimmed. A non-numeric key becomes 0 through toInt.
    for (const QString& key : invoices.split(QLatin1Char(','), Qt::SkipEmptyParts))
      request.facturas << key.trimmed().toInt();
  }
  Report(run, RemittanceReport(MakeRemittance(RuleDataBase::Of(run), request)));
}

}  // namespace

// The control sum is printed through Currency::ToString, and omitted invoices follow in the order
// the result holds them.
QStringList RemittanceReport(const TRemittanceResult& result) {
  QStringList lines{QStringLiteral("Remesa\t%1").arg(result.remesa),
                    QStringLiteral("Adeudos\t%1").arg(result.adeudos),
                    QStringLiteral("Suma de control\t%1").arg(result.total.ToString())};
  for (const QString& line : result.omitidas) lines << QStringLiteral("Omitida\t") + line;
  return lines;
}

TProcessDefinition RemittanceProcess() {
  TProcessDefinition process;
  // Only this window carries launch checks; the other three pass an empty set.
  process.window = {QString(kFormularioGeneraNorma19),
                    QStringLiteral("Generar Norma 19"),
                    TLaunchChecks::OnGrid(true),
                    false,
                    {}};
  process.core = TProcessCore{
      {},
      QStringLiteral("Genera una remesa de recibos domiciliados (SEPA) y su archivo para el banco"),
      {QStringLiteral("FormaCobro"), QStringLiteral("FechaCobro"), QStringLiteral("Facturas"),
       QStringLiteral("Archivo")},
      &Remittance};
  return process;
}

TProcessDefinition ReturnsProcess() {
  TProcessDefinition process;
  process.window = {QString(kDevolucionesNorma19), QStringLiteral("Devoluciones de recibos"), {}, false, {}};
  process.core =
      TProcessCore{{},
                   QStringLiteral("Lee las devoluciones de un archivo del banco y las aplica a las facturas"),
                   {QStringLiteral("Archivo")},
                   [](TProcessRun& run) {
                     // The report is whatever ReturnsReport returns for the file.
                     Report(run, ReturnsReport(RuleDataBase::Of(run), Argument(run, "Archivo").toString()));
                   }};
  return process;
}

TProcessDefinition SaveFileProcess() {
  TProcessDefinition process;
  process.window = {QString(kGuardaArchivoNorma19), QStringLiteral("Remesas Norma 19"), {}, false, {}};
  process.core = TProcessCore{{},
                              QStringLiteral("Guarda de nuevo el archivo de una remesa"),
                              {QStringLiteral("Remesa"), QStringLiteral("Archivo")},
                              [](TProcessRun& run) {
                                // Nothing is reported on success; a failure surfaces as the
                                // exception SaveFile throws.
                                SaveFile(RuleDataBase::Of(run), Argument(run, "Remesa").toInt(),
                                         Argument(run, "Archivo").toString());
                              }};
  return process;
}

TProcessDefinition CancelProcess() {
  TProcessDefinition process;
  process.window = {QString(kAnularNorma19), QStringLiteral("Remesas Norma 19"), {}, false, {}};
  process.core = TProcessCore{
      {},
      QStringLiteral("Anula una remesa: sus facturas vuelven a estar pendientes de cobro"),
      {QStringLiteral("Remesa")},
      [](TProcessRun& run) {
        // The count is the number of invoices that went back to pending, as returned by
        // CancelRemittance.
        const int count = CancelRemittance(RuleDataBase::Of(run), Argument(run, "Remesa").toInt());
        Report(run, {QStringLiteral("Facturas pendientes de nuevo\t%1").arg(count)});
      }};
  return process;
}

}  // namespace Norma19
