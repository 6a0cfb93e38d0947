/*
 * Puts laid-out report pages on a QPrinter and supplies the desktop printing function.
 * SetReportPage gives the printer the report's page size with no margins. PrintReportPages paints
 * every page in order, and PrintReportWithDialog lets the person pick the printer first.
 * DesktopReportPrinter sends a job to the preview, to the dialog, or to the named or default
 * printer.
 */
#include "ui/reports/ReportPrinterOutput.h"

#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/core/Exceptions.h"
#include "platform/os/DocumentsFolder.h"
#include "platform/zul/windows/ModalRunner.h"
#include "reports/ReportRender.h"
#include "ui/reports/TFRMVistaPrevia.h"

namespace {

// The report's page, edge to edge: the definition's margins place the items.
void SetReportPage(const TReportPrintJob& job, QPrinter& printer) {
  printer.setDocName(job.report.name);
  // Full-page mode and zero margins put the painter's origin at the paper's corner, so item
  // positions in millimetres need no offset.
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QSizeF(job.report.pageWidth, job.report.pageHeight), QPageSize::Millimeter));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void PrintReportPages(const TReportPrintJob& job, QPrinter& printer) {
  SetReportPage(job, printer);
  QPainter painter;
  if (!painter.begin(&printer)) {
    throw Exception(QStringLiteral("No se puede imprimir el informe «%1» en la impresora «%2»")
                        .arg(job.report.name, printer.printerName()));
  }
  // Device pixels per millimetre: a 1200 dpi printer gives about 47.24.
  const double dotsPerMm = printer.resolution() / 25.4;
  // A printer that cannot make copies itself gets the pages again.
  const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
  for (int copy = 0; copy < copies; ++copy) {
    for (size_t i = 0; i < job.pages.size(); ++i) {
      // A new page goes before every page but the very first, across copies too: 2 copies of 3
      // pages make 6 sheets with 5 newPage calls.
      if (copy > 0 || i > 0) printer.newPage();
      PaintReportPage(painter, job.pages[i], job.report.fontFamily, dotsPerMm);
    }
  }
  painter.end();
}

bool PrintReportWithDialog(const TReportPrintJob& job, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  SetReportPage(job, printer);
  // The job's copy count is set before the dialog, so the dialog offers it.
  printer.setCopyCount(job.copies);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Imprimir «%1»").arg(job.report.name));
  // Printing to a file proposes the report's name in the documents folder (the
  // dialog's own proposal is the working folder); the printer stays the default.
  if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
    file->setText(DocumentsFolder::FilePath(job.report.name + QStringLiteral(".pdf")));
  if (RunModal(dialog) != QDialog::Accepted) return false;
  PrintReportPages(job, printer);
  return true;
}

TReportPrinterFunction DesktopReportPrinter() {
  return [](const TReportPrintJob& job) {
    if (job.preview) {
      TFRMVistaPrevia preview(job);
      RunModal(preview);
      return;
    }
    if (job.choosePrinter) {
      PrintReportWithDialog(job);
      return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!job.printerName.isEmpty()) {
      // An unknown printer name stops with an error before anything is printed.
      if (QPrinterInfo::printerInfo(job.printerName).isNull()) {
        throw Exception(QStringLiteral("No existe la impresora «%1»").arg(job.printerName));
      }
      printer.setPrinterName(job.printerName);
    }
    printer.setCopyCount(job.copies);
    PrintReportPages(job, printer);
  };
}
