#include "reports/ReportPrinter.h"

#include "App/CodiComu/ReportPrinting.h"
#include "App/CodiComu/ResourceFile.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportData.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRender.h"

int PrintReportToPdf(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId, const QString& where,
                     const QString& file) {
  const std::optional<TReportEntry> entry = FindReport(resources, reportId);
  if (!entry) throw Exception(QStringLiteral("No existe el informe número %1").arg(reportId));
  const TReportDefinition report = TReportDefinition::FromJson(entry->definition);
  const std::vector<TReportPage> pages = LayoutReport(report, DatabaseReportSource(db, report, where));
  if (pages.empty()) {
    throw Exception(
        QStringLiteral("No hay ningún registro que imprimir en el informe «%1»").arg(report.name));
  }
  WriteReportPdf(report, pages, file);
  return static_cast<int>(pages.size());
}

void RegisterReportProcedures(TProcedureZUL& procedures) {
  procedures.RegisterProcedure(
      QString::fromLatin1(kDoPrintIDReport), QStringLiteral("Imprime un informe por su número"),
      [](QObject*, const QVariantList&) {
        const TParametres& p = Parametres();
        const int id = p.AsInteger(PRM::Argument(1));
        if (p.AsInteger(PRM::Argument(4)) != kReportToPdf) {
          throw Exception(QStringLiteral("La vista previa y la impresión en impresora todavía no están "
                                         "disponibles: el informe %1 solo se puede guardar en PDF")
                              .arg(id));
        }
        const QString file = p.AsString(QString::fromLatin1(kReportPdfParameter));
        if (file.isEmpty()) throw Exception(QStringLiteral("Falta el archivo PDF del informe %1").arg(id));
        PrintReportToPdf(DefaultDataBase::Required(), AppResources(), id, p.AsString(PRM::Argument(6)), file);
      });
}
