#pragma once
// Printing a report by its number: what the caller asks, handed down whole to the
// framework's "DoPrintIDReport" procedure (the report engine registers its body).

#include <QString>
#include <QVariantList>
#include <optional>

class TProcedureZUL;

inline constexpr char kDoPrintIDReport[] = "DoPrintIDReport";

enum class TReportOutput { Printer, Pdf };

struct TReportPrintRequest {
  int report = 0;  // the report's number (built-in or stored)
  QString where;   // the SQL condition selecting the records to print (empty: all)
  TReportOutput output = TReportOutput::Printer;
  QString pdfFile;  // the file written for TReportOutput::Pdf
  // Printer choices.
  int copies = 1;              // 0 or less: one
  bool preview = false;        // show the preview first
  bool choosePrinter = false;  // the person chooses the printer (else printerName)
  QString printerName;         // empty: the default printer

  bool operator==(const TReportPrintRequest&) const = default;
};

// Runs "DoPrintIDReport" from the registry given, or from the running application's,
// with the request as its one argument. Raises Exception when there is no such
// procedure, since nothing would be printed; what the procedure raises goes through.
void PrintIDReport(const TReportPrintRequest& request, TProcedureZUL* procedures = nullptr);

// The request a procedure was handed by PrintIDReport; none when it was launched
// otherwise (a button of the application file, which sets its arguments "PRME01"...).
std::optional<TReportPrintRequest> ReportPrintRequestOf(const QVariantList& args);
