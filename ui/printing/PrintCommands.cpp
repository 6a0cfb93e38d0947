/*
 * Maps form nodes to what they print and turns a form view into a report print request. Register
 * adds the print and preview commands, each offered on a form only when For finds its node in
 * kPrintables; both run Run, which differs only in the preview flag. RequestFor looks up the
 * node's entry, gathers the record keys through Records, picks the report through ReportFor and
 * filters it with a "field IN (…)" clause. Any Exception raised on the way, for a form with
 * nothing to print or no record, is thrown inside GuardedAction.
 */
#include "ui/printing/PrintCommands.h"

#include <QStringList>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/GridKeys.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/invoices/InvoiceActionsForm.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/FormCommands.h"
#include "platform/zul/windows/GuardedAction.h"
#include "platform/zul/windows/TZULFormView.h"
#include "reports/ReportCatalog.h"

namespace PrintCommands {

namespace {

namespace Node = DataObjects::Node;

// For returns the first entry whose node matches. keyField is read from the form's records and
// reportField filters the report, so the two differ only for report cards.
const TPrintable kPrintables[] = {
    {Node::kFacturas, "IDFacturaCabT15", "IDFacturaCabT15"},
    {Node::kFacturasPendientes, "IDFacturaCabT15", "IDFacturaCabT15"},
    {Node::kFacturasCobradas, "IDFacturaCabT15", "IDFacturaCabT15"},
    {Node::kBoletines, "IDBoletinNotasT24", "IDBoletinNotasT25"},
    {Node::kLiquidaciones, "IDLiquidacionCabT27", "IDLiquidacionCabT27"},
};

// The selected rows when there are several, else the current record (a form with no
// list prints its record).
TArrayOfInteger Records(TZULFormView& view, const TPrintable& printable) {
  const QString key = QLatin1String(printable.keyField);
  TArrayOfInteger keys;
  TDBGrid* grid = view.Form()->ListGrid();
  // Only a multi-row selection uses the grid; a single selected row falls through to the dataset's
  // current record.
  if (grid != nullptr && grid->SelectedCount() > 1) {
    GetIDsDelDBGrid(*grid, key, gkSelected, keys);
  } else if (TSQLDataSet* data = view.Form()->DataSet(); data != nullptr && !data->IsEmpty()) {
    const TField* field = data->FindField(key);
    // A missing or null key field adds no key.
    if (field != nullptr && !field->IsNull()) keys << field->AsInteger();
  }
  // Key 0 is dropped, so a record whose key is 0 counts as no record and ends in the exception
  // below.
  keys.removeAll(0);
  if (keys.isEmpty()) throw Exception(QStringLiteral("No hay ningún registro que imprimir"));
  return keys;
}

void Run(TZULFormView& view, bool preview) {
  // The preview flag is the only difference between the two commands.
  GuardedAction([&view, preview] { PrintIDReport(RequestFor(view, preview)); });
}

}  // namespace

const TPrintable* For(int node) {
  for (const TPrintable& p : kPrintables) {
    // A linear scan of the five entries; nullptr when no entry has the node.
    if (p.node == node) return &p;
  }
  return nullptr;
}

int ReportFor(const TPrintable& printable, TDataBaseZUL& db) {
  switch (printable.node) {
    case Node::kBoletines:
      return kBuiltInReportCardReport;
    case Node::kLiquidaciones:
      return kBuiltInSettlementReport;
    // The three invoice nodes fall through to here.
    default:
      // Invoices, or receipts: the options' format, else the built-in one.
      return InvoicePrinting::InvoiceFormat(db);
  }
}

TReportPrintRequest RequestFor(TZULFormView& view, bool preview) {
  const TPrintable* printable = For(view.Form()->Node());
  if (printable == nullptr) throw Exception(QStringLiteral("Este formulario no tiene nada que imprimir"));
  QStringList keys;
  // Records throws before any request is built, so an empty request is never returned.
  for (int key : Records(view, *printable)) keys << QString::number(key);
  TReportPrintRequest request;
  request.report = ReportFor(*printable, RuleDataBase::Of(*view.Form()));
  // For example, invoices with keys 12 and 40 give "IDFacturaCabT15 IN (12,40)".
  request.where = QLatin1String(printable->reportField) + QStringLiteral(" IN (") +
                  keys.join(QLatin1Char(',')) + QLatin1Char(')');
  // The output stays Printer for the preview as well; only the preview flag sets it apart.
  request.output = TReportOutput::Printer;
  request.preview = preview;
  request.choosePrinter = true;
  return request;
}

void Register() {
  // One predicate decides for both commands, so a form offers either both or neither.
  const auto offered = [](int node) { return For(node) != nullptr; };
  FormCommands::Register({QLatin1String(kPrintCommand), QStringLiteral("Imprimir…"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), offered,
                          [](TZULFormView& view) { Run(view, false); }});
  FormCommands::Register({QLatin1String(kPreviewCommand), QStringLiteral("Vista previa"), QKeySequence(),
                          offered, [](TZULFormView& view) { Run(view, true); }});
}

}  // namespace PrintCommands
