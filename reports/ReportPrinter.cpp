#include "reports/ReportPrinter.h"

#include "App/CodiComu/ReportPrinting.h"
#include "App/CodiComu/ResourceFile.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TConnectionSafety.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportData.h"
#include "reports/ReportRender.h"

Seam<TReportPrinterFunction>& ReportPrinterSeam() {
  static Seam<TReportPrinterFunction> seam("ReportPrinter");
  return seam;
}

TReportPrintJob LayoutReportById(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId,
                                 const QString& where) {
  const std::optional<TReportEntry> entry = FindReport(resources, reportId);
  if (!entry) throw Exception(QStringLiteral("No existe el informe número %1").arg(reportId));
  TReportPrintJob job;
  job.report = TReportDefinition::FromJson(entry->definition);
  {
    // Whatever its queries say, a report only reads.
    const TConnectionSafety::TReadOnly readOnly(db);
    job.pages = LayoutReport(job.report, DatabaseReportSource(db, job.report, where));
  }
  if (job.pages.empty()) {
    throw Exception(
        QStringLiteral("No hay ningún registro que imprimir en el informe «%1»").arg(job.report.name));
  }
  return job;
}

int PrintReportToPdf(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId, const QString& where,
                     const QString& file) {
  const TReportPrintJob job = LayoutReportById(db, resources, reportId, where);
  WriteReportPdf(job.report, job.pages, file);
  return static_cast<int>(job.pages.size());
}

namespace {

void DoPrintIDReport() {
  const TParametres& p = Parametres();
  const int id = p.AsInteger(PRM::Argument(1));
  const QString where = p.AsString(PRM::Argument(6));
  if (p.AsInteger(PRM::Argument(4)) == kReportToPdf) {
    const QString file = p.AsString(QString::fromLatin1(kReportPdfParameter));
    if (file.isEmpty()) throw Exception(QStringLiteral("Falta el archivo PDF del informe %1").arg(id));
    PrintReportToPdf(DefaultDataBase::Required(), AppResources(), id, where, file);
    return;
  }
  const TReportPrinterFunction& printer = ReportPrinterSeam().Get();
  if (!printer) {
    throw Exception(
        QStringLiteral("No hay ninguna impresora disponible: el informe %1 solo se puede guardar en PDF")
            .arg(id));
  }
  TReportPrintJob job = LayoutReportById(DefaultDataBase::Required(), AppResources(), id, where);
  job.copies = qMax(1, p.AsInteger(PRM::Argument(2)));
  job.preview = p.AsBoolean(PRM::Argument(3));
  job.choosePrinter = p.AsBoolean(PRM::Argument(5));
  job.printerName = p.AsString(QString::fromLatin1(kReportPrinterParameter));
  printer(job);
}

}  // namespace

void RegisterReportProcedures(TProcedureZUL& procedures) {
  procedures.RegisterProcedure(QString::fromLatin1(kDoPrintIDReport),
                               QStringLiteral("Imprime un informe por su número"),
                               [](QObject*, const QVariantList&) { DoPrintIDReport(); });
}
