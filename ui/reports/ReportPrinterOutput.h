#pragma once
// A laid-out report on a printer: the pages painted on a QPrinter (also one set to PDF
// output), and the desktop's body of ReportPrinterSeam(): the preview first when
// asked, the print dialog when the person chooses the printer, else the printer named
// or the default one.

#include "reports/ReportPrinter.h"

class QPrinter;

// Paints the job's pages on the printer in the report's page size, as many copies as
// the printer is set to (repeated here when the printer cannot copy by itself).
void PrintReportPages(const TReportPrintJob& job, QPrinter& printer);

// Shows the print dialog (through RunModal) and prints when the person accepts;
// false when cancelled.
bool PrintReportWithDialog(const TReportPrintJob& job, QWidget* parent = nullptr);

// The desktop's printing, for ReportPrinterSeam().
TReportPrinterFunction DesktopReportPrinter();
