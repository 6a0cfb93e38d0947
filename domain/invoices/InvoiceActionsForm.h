#pragma once
// The state of the invoice actions window ("Facturas") without its widgets: the
// invoices of the calling grid it works on (current, all or selected), the chosen
// action, the collection and return dates, the payment method, the re-bill and print
// boxes, which controls each action enables, and "Aceptar". The window only mirrors it.

#include <QString>
#include <vector>

#include "domain/dispatch/GridKeys.h"
#include "domain/invoices/InvoiceActionPass.h"
#include "platform/core/DayDate.h"

class TDBGrid;
class TDataBaseZUL;

enum class TInvoicesScope { Current, All, Selected };

// One entry of the payment method list; key -1 is "(La misma)".
struct TPaymentMethodChoice {
  int key = -1;
  QString text;
};

// What each action enables.
struct TInvoiceActionControls {
  bool collectionDate = false;  // with its label; also the payment method and its label
  bool returnDate = false;      // with its label
  bool rebill = false;
  bool print = false;
};

class TInvoiceActionsForm {
public:
  // Today's dates, the two remembered boxes and the payment methods.
  explicit TInvoiceActionsForm(TDataBaseZUL& db);

  // Hands over the invoices grid: "&Según Selección" is offered and chosen when two
  // or more rows are selected, else "&Actual" is chosen.
  void SetGrid(TDBGrid* grid);
  TInvoicesScope Scope() const { return m_scope; }
  bool SelectedOffered() const { return m_selectedOffered; }
  void SetScope(TInvoicesScope scope);
  const TArrayOfInteger& Invoices() const { return m_request.invoices; }

  TInvoiceAction Action() const { return m_request.action; }
  void SetAction(TInvoiceAction action) { m_request.action = action; }
  static TInvoiceActionControls ControlsFor(TInvoiceAction action);
  TInvoiceActionControls Controls() const { return ControlsFor(m_request.action); }

  TDateTime CollectionDate() const { return m_request.collectionDate; }
  void SetCollectionDate(TDateTime date) { m_request.collectionDate = date; }
  TDateTime ReturnDate() const { return m_request.returnDate; }
  void SetReturnDate(TDateTime date) { m_request.returnDate = date; }

  const std::vector<TPaymentMethodChoice>& PaymentMethods() const { return m_methods; }
  int PaymentMethodIndex() const { return m_methodIndex; }
  void SetPaymentMethodIndex(int index);

  bool Rebill() const { return m_request.rebill; }
  void SetRebill(bool rebill) { m_request.rebill = rebill; }
  bool Print() const { return m_print; }
  // Checking the box without an invoice report configured shows 10456 and leaves it clear.
  void SetPrint(bool print);

  // "Aceptar": the pass of the chosen action (raises what stops it; EAbort for a
  // silent stop); keeps the two boxes for the next opening.
  void Aceptar();
  // After "Aceptar": the print box is checked and enabled and an invoice report is set.
  bool PrintingAsked() const;
  // Prints the invoices when asked; its errors come after the pass and undo nothing.
  void PrintSelected() const;

private:
  TDataBaseZUL& m_db;
  TDBGrid* m_grid = nullptr;
  TInvoicesScope m_scope = TInvoicesScope::Current;
  bool m_selectedOffered = false;
  TInvoiceActionRequest m_request;
  std::vector<TPaymentMethodChoice> m_methods;
  int m_methodIndex = 0;
  bool m_print = false;
};

namespace InvoicePrinting {
// The numbers of the built-in invoice and receipt, printed when no format is configured.
inline constexpr int kFacturaIncorporada = 101;
inline constexpr int kReciboIncorporado = 102;
// The invoice format of the options of `db` ("DefaultFormatoFactura"); when none is
// configured (-1 or absent) the built-in invoice, or the receipt in the lite edition.
int InvoiceFormat(TDataBaseZUL& db);
// Prints the invoices through "DoPrintIDReport" in that format, one copy on the
// printer after the preview, the person choosing the printer, the condition
// "IDFacturaCabT15 IN (...)". Nothing to print: nothing happens.
void PrintInvoices(TDataBaseZUL& db, const TArrayOfInteger& invoices);
}  // namespace InvoicePrinting
