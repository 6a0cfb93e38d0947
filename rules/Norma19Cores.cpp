/*
 * Exposes four direct-debit processes as headless cores registered with ProcessCores. Each core
 * reads its arguments through Argument, which raises when one is missing or empty. It then calls
 * the remittance, file, cancellation or returns routine and passes any result lines to the run's
 * report; Report skips this when the run has no report.
 */
#include "rules/Norma19Cores.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "rules/Norma19Files.h"
#include "rules/Norma19Returns.h"
#include "rules/ProcessCores.h"

namespace Norma19 {

namespace {

using ProcessCores::Report;

QVariant Argument(const TProcessRun& run, const char* name) {
  return ProcessCores::RequiredArgument(run, QString::fromLatin1(name));
}

void Remittance(TProcessRun& run) {
  TPeticionRemesa request;
  request.formaCobro = Argument(run, "FormaCobro").toInt();
  request.fechaCobro = Var::ToDateTime(Argument(run, "FechaCobro"));
  request.archivo = Argument(run, "Archivo").toString();
  const QString invoices = Argument(run, "Facturas").toString();
  // "todas", in any case, selects every invoice; any other text is read as a comma-separated list
  // of keys.
  request.todas = invoices.compare(QLatin1String("todas"), Qt::CaseInsensitive) == 0;
  if (!request.todas) {
    // Empty parts are skipped and each key is trimmed, so "12, 15,,20" gives 12, 15 and 20; a key
    // that is not a number becomes 0.
    for (const QString& key : invoices.split(QLatin1Char(','), Qt::SkipEmptyParts))
      request.facturas << key.trimmed().toInt();
  }
  Report(run, InformeRemesa(GeneraRemesa(request)));
}

}  // namespace

QStringList InformeRemesa(const TResultadoRemesa& result) {
  // One tab-separated name and value per line; the control sum is written with Currency::ToString.
  QStringList lines{QStringLiteral("Remesa\t%1").arg(result.remesa),
                    QStringLiteral("Adeudos\t%1").arg(result.adeudos),
                    QStringLiteral("Suma de control\t%1").arg(result.total.ToString())};
  for (const QString& line : result.omitidas) lines << QStringLiteral("Omitida\t") + line;
  return lines;
}

void RegisterProcesses() {
  // Each registration gives the core's name, a description, the names of its required arguments
  // and the function to run.
  ProcessCores::Register(
      {QStringLiteral("FormularioGeneraNorma19"),
       QStringLiteral("Genera una remesa de recibos domiciliados (SEPA) y su archivo para el banco"),
       {QStringLiteral("FormaCobro"), QStringLiteral("FechaCobro"), QStringLiteral("Facturas"),
        QStringLiteral("Archivo")},
       &Remittance});
  ProcessCores::Register({QStringLiteral("GUARDA_ARCHIVO_NORMA19"),
                          QStringLiteral("Guarda de nuevo el archivo de una remesa"),
                          {QStringLiteral("Remesa"), QStringLiteral("Archivo")},
                          [](TProcessRun& run) {
                            // Saving the file again produces no report lines.
                            GuardaArchivo(Argument(run, "Remesa").toInt(),
                                          Argument(run, "Archivo").toString());
                          }});
  ProcessCores::Register(
      {QStringLiteral("ANULAR_NORMA19"),
       QStringLiteral("Anula una remesa: sus facturas vuelven a estar pendientes de cobro"),
       {QStringLiteral("Remesa")},
       [](TProcessRun& run) {
         const int count = AnulaRemesa(Argument(run, "Remesa").toInt());
         Report(run, {QStringLiteral("Facturas pendientes de nuevo\t%1").arg(count)});
       }});
  ProcessCores::Register(
      {QStringLiteral("DEVOLUCIONES_NORMA19"),
       QStringLiteral("Lee las devoluciones de un archivo del banco y las aplica a las facturas"),
       {QStringLiteral("Archivo")},
       [](TProcessRun& run) { Report(run, DevolucionesNorma19(Argument(run, "Archivo").toString())); }});
}

}  // namespace Norma19
