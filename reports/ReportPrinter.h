#pragma once
// Printing a report by its number: the body of the framework procedure
// "DoPrintIDReport". Its arguments (set by PrintIDReport) mean:
//   PRME01  the report's number (ReportCatalog.h)
//   PRME02  copies on a printer (0 or less: one)
//   PRME03  show the preview before printing (printer destination)
//   PRME04  destination: 0 the printer, 1 a PDF file named by "PRMREPORTPDF"
//   PRME05  let the person choose the printer before printing (else the printer named
//           by "PRMREPORTPRINTER", or the default one)
//   PRME06  the SQL condition selecting the records to print (empty: all)
// The printer and the preview are the desktop's (ReportPrinterSeam(), plugged by
// reports/windows); without it the printer destination raises a Spanish error.

#include <QString>
#include <functional>
#include <vector>

#include "platform/core/Seam.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportLayout.h"

class TDataBaseZUL;
class TProcedureZUL;
class TRecursosZUL;

inline constexpr char kReportPdfParameter[] = "PRMREPORTPDF";
inline constexpr char kReportPrinterParameter[] = "PRMREPORTPRINTER";
inline constexpr int kReportToPrinter = 0;
inline constexpr int kReportToPdf = 1;

// A report laid out for a printer, with the choices of "DoPrintIDReport".
struct TReportPrintJob {
  TReportDefinition report;
  std::vector<TReportPage> pages;
  int copies = 1;
  bool preview = false;
  bool choosePrinter = false;
  QString printerName;  // empty: the default printer
};

// The desktop's printer and preview; tests plug a capture.
using TReportPrinterFunction = std::function<void(const TReportPrintJob&)>;
Seam<TReportPrinterFunction>& ReportPrinterSeam();

// The report of that number laid out for the records selected. Raises Exception with
// a Spanish message when there is no such report or no record to print.
TReportPrintJob LayoutReportById(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId,
                                 const QString& where);

// Lays out the report for the records selected and writes it as a PDF file; returns
// the number of pages.
int PrintReportToPdf(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId, const QString& where,
                     const QString& file);

// Registers "DoPrintIDReport" (over the default database and the application's
// resource store).
void RegisterReportProcedures(TProcedureZUL& procedures);
