#pragma once
// "Imprimir…" (Ctrl+P) and "Vista previa" in the toolbar of the forms of invoices
// (receipts in the lite edition), report cards and settlements: the current record,
// or the rows selected in the list when there are several, in the built-in format of
// their kind (the invoices in the format the options name, when they name one).
// Printing shows the print dialog; the preview can print and save a PDF. Both go
// through "DoPrintIDReport", as every report the program prints.

#include <QString>

#include "platform/zul/ReportPrintRequest.h"

class TDataBaseZUL;
class TZULFormView;

namespace PrintCommands {

inline constexpr char kPrintCommand[] = "actImprimir";
inline constexpr char kPreviewCommand[] = "actVistaPrevia";

// What the forms of a node print: the key of their records and the report's field
// that selects those records.
struct TPrintable {
  int node;
  const char* keyField;
  const char* reportField;
};

// What a form of `node` prints; nullptr when it prints nothing.
const TPrintable* For(int node);
// The report a form of `node` prints on `db`.
int ReportFor(const TPrintable& printable, TDataBaseZUL& db);
// The request for the view's current record or selected rows: to the printer through
// the print dialog, or to the preview. Raises Exception (Spanish) when there is no
// record to print.
TReportPrintRequest RequestFor(TZULFormView& view, bool preview);

// Adds both commands to the forms registry (platform/zul/windows/FormCommands.h).
void Register();

}  // namespace PrintCommands
