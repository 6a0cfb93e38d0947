/*
 * Keeps the invoice actions window's choices in one TInvoiceActionRequest plus a print flag and
 * the grid it reads from. The setters keep the request's invoice keys and payment method key in
 * step with the chosen scope and list index. Aceptar saves the print box, refuses when there is
 * neither an action nor printing, runs the action pass and then saves the rebill box. Printing is
 * a separate, later call. InvoicePrinting chooses the report and sends the key list to it.
 */
#include "domain/invoices/InvoiceActionsForm.h"

#include "domain/dispatch/RulesEdition.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/ReportPrintRequest.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/TParametrosApp.h"

namespace {

const QString kPrintParameter = QStringLiteral("PRM_DLL_ImprimirFacturaEnFuncFact");
const QString kRebillParameter = QStringLiteral("PRM_DLL_DesfacturarAlBorrar");

// A value above zero means an invoice report is configured; zero, the default, or -1 means none.
int InvoiceReport(TDataBaseZUL& db) {
  return ParametrosApp(db).GetInteger(QStringLiteral("DefaultFormatoFactura"), 0);
}

std::vector<TPaymentMethodChoice> ReadPaymentMethods(TDataBaseZUL& db) {
  // The first entry has key -1, so the default index 0 keeps each invoice's payment method.
  std::vector<TPaymentMethodChoice> methods{{-1, ccExeTranslate(10420)}};
  auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T17FormasCobro\nORDER BY CodFormaCobroT17"),
                                nullptr, TOpenMode::ReadOnly);
  rows->Open();
  for (rows->First(); !rows->Eof(); rows->Next())
    methods.push_back({rows->FieldByName(QStringLiteral("IDFormaCobroT17")).AsInteger(),
                       rows->FieldByName(QStringLiteral("CodFormaCobroT17")).AsString() + QLatin1Char('-') +
                           rows->FieldByName(QStringLiteral("DescFormaCobroT17")).AsString()});
  return methods;
}

}  // namespace

TInvoiceActionsForm::TInvoiceActionsForm(TDataBaseZUL& db) : m_db(db), m_methods(ReadPaymentMethods(db)) {
  m_request.collectionDate = m_request.returnDate = DayDate::Today();
  // The remembered print box is honoured only when a report is configured. The rebill box defaults
  // to checked.
  m_print = InvoiceReport(db) > 0 && Parametres().AsBoolean(kPrintParameter, false);
  m_request.rebill = Parametres().AsBoolean(kRebillParameter, true);
}

void TInvoiceActionsForm::SetGrid(TDBGrid* grid) {
  // Handing over the same grid again keeps the collected keys. A different grid clears them, and a
  // null grid leaves them empty.
  if (grid == m_grid) return;
  m_grid = grid;
  m_request.invoices.clear();
  if (grid == nullptr) return;
  // With fewer than two selected rows the "selected" scope is neither offered nor chosen.
  m_selectedOffered = grid->SelectedCount() >= 2;
  SetScope(m_selectedOffered ? TInvoicesScope::Selected : TInvoicesScope::Current);
}

void TInvoiceActionsForm::SetScope(TInvoicesScope scope) {
  // Asking for an unoffered "selected" scope is ignored, and the previous scope stays.
  if (scope == TInvoicesScope::Selected && !m_selectedOffered) return;
  m_scope = scope;
  if (m_grid == nullptr) return;
  const int mode = scope == TInvoicesScope::Current ? gkCurrent
                   : scope == TInvoicesScope::All   ? gkAll
                                                    : gkSelected;
  // The request's invoice list is refilled from the grid's IDFacturaCabT15 values for the rows in
  // that mode.
  GetIDsDelDBGrid(*m_grid, QStringLiteral("IDFacturaCabT15"), mode, m_request.invoices);
}

TInvoiceActionControls TInvoiceActionsForm::ControlsFor(TInvoiceAction action) {
  TInvoiceActionControls controls;
  controls.collectionDate = action == TInvoiceAction::Collect;
  controls.returnDate = action == TInvoiceAction::Return;
  // Only Delete enables the rebill box, and it is the only action that disables printing. None
  // enables printing alone.
  controls.rebill = action == TInvoiceAction::Delete;
  controls.print = action != TInvoiceAction::Delete;
  return controls;
}

void TInvoiceActionsForm::SetPaymentMethodIndex(int index) {
  // An out-of-range index is ignored. Index 0 sets key -1.
  if (index < 0 || index >= static_cast<int>(m_methods.size())) return;
  m_methodIndex = index;
  m_request.paymentMethod = m_methods[static_cast<size_t>(index)].key;
}

void TInvoiceActionsForm::SetPrint(bool print) {
  if (print && InvoiceReport(m_db) < 1) {
    Dialogs::Notify(ccExeTranslate(10456), TDialogIcon::Warning);
    print = false;
  }
  m_print = print;
}

void TInvoiceActionsForm::Aceptar() {
  // The print box is saved first, so it is kept even when the next line raises. The rebill box is
  // saved only after the pass succeeds.
  Parametres().AddParam(kPrintParameter, m_print, true);
  // With neither an action nor printing there is nothing to do, so 10433 is raised.
  if (m_request.action == TInvoiceAction::None && !m_print) throw Exception(ccExeTranslate(10433));
  if (m_request.action != TInvoiceAction::None) InvoiceActionPass::ApplyReturns(m_db, m_request);
  Parametres().AddParam(kRebillParameter, m_request.rebill, true);
}

bool TInvoiceActionsForm::PrintingAsked() const {
  // The report is checked again when printing is asked for.
  return m_print && Controls().print && InvoiceReport(m_db) > 0;
}

void TInvoiceActionsForm::PrintSelected() const {
  if (PrintingAsked()) InvoicePrinting::PrintInvoices(m_db, m_request.invoices);
}

namespace InvoicePrinting {

int InvoiceFormat(TDataBaseZUL& db) {
  const int report = InvoiceReport(db);
  // When no report is configured, the lite edition prints 102 and any other edition prints 101.
  if (report > 0) return report;
  // The lite edition's invoices are receipts.
  return RulesEdition::Lite() ? kReciboIncorporado : kFacturaIncorporada;
}

void PrintInvoices(TDataBaseZUL& db, const TArrayOfInteger& invoices) {
  // With no keys, no print request is made at all.
  if (invoices.empty()) return;
  QStringList keys;
  for (int key : invoices) keys << QString::number(key);
  TReportPrintRequest request;
  request.report = InvoiceFormat(db);
  // For example, keys {5, 9} give "IDFacturaCabT15 IN (5,9)".
  request.where = QStringLiteral("IDFacturaCabT15 IN (") + keys.join(QLatin1Char(',')) + QLatin1Char(')');
  request.output = TReportOutput::Printer;
  request.preview = true;
  request.choosePrinter = true;
  PrintIDReport(request);
}

}  // namespace InvoicePrinting
