/*
 * Finds a report by number, parses its definition and lays it out over the records the condition
 * selects. It then writes the pages as a PDF or hands them, with the request's choices, to the
 * printer function plugged into the seam. PrintReport chooses between the two destinations. The
 * registered procedure builds its request from its arguments or the framework parameters and
 * fetches its context at each run.
 */
#include "reports/ReportPrinter.h"

#include "platform/core/Exceptions.h"
#include "platform/zul/TConnectionSafety.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportData.h"
#include "reports/ReportRender.h"

Seam<TReportPrinterFunction>& ReportPrinterSeam() {
  // Created on the first call and shared by every caller after it.
  static Seam<TReportPrinterFunction> seam("ReportPrinter");
  return seam;
}

TReportPrintJob LayoutReportById(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId,
                                 const QString& where, const TReportSettings& settings) {
  const std::optional<TReportEntry> entry = FindReport(resources, reportId);
  if (!entry) throw Exception(QStringLiteral("No existe el informe número %1").arg(reportId));
  TReportPrintJob job;
  job.report = TReportDefinition::FromJson(entry->definition);
  {
    // Whatever its queries say, a report only reads.
    const TConnectionSafety::TReadOnly readOnly(db);
    // The read-only guard lives only for this block, so the connection stays read-only while the
    // master and detail queries run during layout.
    job.pages = LayoutReport(job.report, DatabaseReportSource(db, job.report, where), &settings);
  }
  // No pages means the source yielded no record.
  if (job.pages.empty()) {
    throw Exception(
        QStringLiteral("No hay ningún registro que imprimir en el informe «%1»").arg(job.report.name));
  }
  return job;
}

int PrintReportToPdf(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId, const QString& where,
                     const QString& file, const TReportSettings& settings) {
  const TReportPrintJob job = LayoutReportById(db, resources, reportId, where, settings);
  WriteReportPdf(job.report, job.pages, file);
  return static_cast<int>(job.pages.size());
}

void PrintReport(const TReportPrintRequest& request, const TReportContext& context) {
  const int id = request.report;
  if (request.output == TReportOutput::Pdf) {
    // The file is checked before any query runs.
    if (request.pdfFile.isEmpty())
      throw Exception(QStringLiteral("Falta el archivo PDF del informe %1").arg(id));
    PrintReportToPdf(context.db, context.resources, id, request.where, request.pdfFile, context.settings);
    return;
  }
  const TReportPrinterFunction& printer = ReportPrinterSeam().Get();
  // Checked before the layout, so no query runs when there is no printer.
  if (!printer) {
    throw Exception(
        QStringLiteral("No hay ninguna impresora disponible: el informe %1 solo se puede guardar en PDF")
            .arg(id));
  }
  TReportPrintJob job = LayoutReportById(context.db, context.resources, id, request.where, context.settings);
  // Zero or fewer copies means one, so -3 gives 1.
  job.copies = qMax(1, request.copies);
  job.preview = request.preview;
  job.choosePrinter = request.choosePrinter;
  job.printerName = request.printerName;
  printer(job);
}

TReportPrintRequest ReportPrintRequestFromParameters() {
  const TParametres& p = Parametres();
  TReportPrintRequest request;
  request.report = p.AsInteger(PRM::Argument(1));
  request.copies = p.AsInteger(PRM::Argument(2));
  request.preview = p.AsBoolean(PRM::Argument(3));
  request.output =
      p.AsInteger(PRM::Argument(4)) == kReportToPdf ? TReportOutput::Pdf : TReportOutput::Printer;
  request.choosePrinter = p.AsBoolean(PRM::Argument(5));
  request.where = p.AsString(PRM::Argument(6));
  // Only the parameter of the chosen destination is read.
  if (request.output == TReportOutput::Pdf) {
    request.pdfFile = p.AsString(QString::fromLatin1(kReportPdfParameter));
  } else {
    request.printerName = p.AsString(QString::fromLatin1(kReportPrinterParameter));
  }
  return request;
}

void RegisterReportProcedures(TProcedureZUL& procedures, TReportContextFunction context) {
  procedures.RegisterProcedure(
      QString::fromLatin1(kDoPrintIDReport), QStringLiteral("Imprime un informe por su número"),
      [context = std::move(context)](QObject*, const QVariantList& args) {
        const std::optional<TReportPrintRequest> handed = ReportPrintRequestOf(args);
        // context() is called at each run rather than at registration, so the database and
        // settings are those current at that moment.
        PrintReport(handed ? *handed : ReportPrintRequestFromParameters(), context());
      });
}
