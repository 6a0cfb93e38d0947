#pragma once
// Printing a report by its number (platform/zul/ReportPrintRequest.h): laid out over
// the records its condition selects and written as a PDF file or handed to the
// desktop's printer and preview (ReportPrinterSeam(), plugged by reports/windows);
// without it the printer destination raises a Spanish error. The body of the
// framework procedure "DoPrintIDReport" does the same.

#include <QString>
#include <functional>
#include <vector>

#include "platform/core/Seam.h"
#include "platform/zul/ReportPrintRequest.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportLayout.h"
#include "reports/ReportText.h"

class TDataBaseZUL;
class TProcedureZUL;
class TRecursosZUL;

// What the engine reads besides the request, handed in by the program: the school's
// database, the resource store that holds its own reports, and the settings of texts.
struct TReportContext {
  TDataBaseZUL& db;
  const TRecursosZUL& resources;
  TReportSettings settings;
};

// A report laid out for a printer, with the choices of the request.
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
                                 const QString& where, const TReportSettings& settings = {});

// Lays out the report for the records selected and writes it as a PDF file; returns
// the number of pages.
int PrintReportToPdf(TDataBaseZUL& db, const TRecursosZUL& resources, int reportId, const QString& where,
                     const QString& file, const TReportSettings& settings = {});

// Prints as the request says. Raises Exception (Spanish) for a PDF without its file,
// a printer without the desktop's, no such report or no record to print.
void PrintReport(const TReportPrintRequest& request, const TReportContext& context);

// The edge for a "DoPrintIDReport" launched by a button of the application file,
// which sets the framework parameters; they are read once into the request:
//   PRME01  the report's number
//   PRME02  copies on a printer (0 or less: one)
//   PRME03  show the preview before printing (printer destination)
//   PRME04  destination: kReportToPrinter, or kReportToPdf into the file named by
//           "PRMREPORTPDF"
//   PRME05  let the person choose the printer (else the printer named by
//           "PRMREPORTPRINTER", or the default one)
//   PRME06  the SQL condition selecting the records to print (empty: all)
inline constexpr char kReportPdfParameter[] = "PRMREPORTPDF";
inline constexpr char kReportPrinterParameter[] = "PRMREPORTPRINTER";
inline constexpr int kReportToPrinter = 0;
inline constexpr int kReportToPdf = 1;
TReportPrintRequest ReportPrintRequestFromParameters();

// Registers "DoPrintIDReport": the request it is handed (PrintIDReport), or the one
// of its parameters, printed over the context `context` gives at that moment.
using TReportContextFunction = std::function<TReportContext()>;
void RegisterReportProcedures(TProcedureZUL& procedures, TReportContextFunction context);
