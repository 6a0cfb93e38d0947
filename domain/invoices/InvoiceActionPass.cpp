/*
 * Applies one invoice action to a list of invoices inside one transaction. ApplyReturns clears the
 * remembered collection answers, takes the action's texts and asks for confirmation of the two
 * cancelling actions. It then reads the whole invoice table once. For each requested key it
 * locates the invoice, adds its total, checks Refusal against its state and direct-debit file, and
 * runs Apply, which hands the invoice to InvoiceActions or DeletionCascades. The transaction is
 * committed only after a closing question on count and total is answered Yes; any raise before
 * that leaves it uncommitted.
 */
#include "domain/invoices/InvoiceActionPass.h"

#include "domain/dispatch/Ask.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/invoices/InvoiceActions.h"
#include "domain/records/DeletionCascades.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TTransaction.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/parameters/CurrencyFormat.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace InvoiceActionPass {

// Keys under which the two collection questions keep an answer given for all invoices.
const char* const kNumberKey = "TFRMFuncionesFacturas.BBAcceptarClick.numerar";
const char* const kDateKey = "TFRMFuncionesFacturas.BBAcceptarClick.fechar";

namespace {

// The action's title (progress) and its result title.
struct TActionTexts {
  int title;
  int result;
};

// Each action has a progress title and a result title in the catalogue. None, or any other value,
// leaves the switch and raises 10433.
TActionTexts TextsOf(TInvoiceAction action) {
  switch (action) {
    case TInvoiceAction::Collect:
      return {10427, 10446};
    case TInvoiceAction::Return:
      return {10426, 10447};
    case TInvoiceAction::CancelReturn:
      return {10428, 10449};
    case TInvoiceAction::CancelCollection:
      return {10430, 10448};
    case TInvoiceAction::Delete:
      return {10432, 10450};
    case TInvoiceAction::None:
      break;
  }
  throw Exception(ccExeTranslate(10433));
}

// The warnings before the actions meant for special cases; anything but Yes stops silently.
void ConfirmSpecialCase(TInvoiceAction action) {
  // Only the two cancelling actions warn; for the others, warning stays 0 and nothing is asked.
  int warning = 0;
  if (action == TInvoiceAction::CancelReturn) warning = 10429;
  if (action == TInvoiceAction::CancelCollection) warning = 10431;
  if (warning != 0 &&
      Dialogs::Ask(ccExeTranslate(warning), TDialogIcon::Warning, dbYes | dbNo, dbNo) != dbYes)
    throw EAbort();
}

// Yes or No to a collection question; Cancel stops the pass silently.
bool Decide(bool always, int caption, const QString& text, const char* key) {
  // When the setting is on, the question is skipped and the answer is Yes.
  if (always) return true;
  // askAllowAll offers an answer for all, kept under key. Cancel raises EAbort, and any answer but
  // Yes counts as No.
  const quint8 answer = Pregunta(ccExeTranslate(caption), text, askAllowAll, QString::fromLatin1(key));
  if (answer == askCancel) throw EAbort();
  return answer == askYes;
}

void Collect(const TInvoiceActionRequest& request, TSQLDataSet& invoice, const QString& description) {
  const TParametrosApp& settings = ParametrosApp(RuleDataBase::Of(invoice));
  const bool unnumbered = invoice.FieldByName(QStringLiteral("NumeroT15")).IsNull();
  const TField& date = invoice.FieldByName(QStringLiteral("FechaT15"));
  const TDateTime day = DayDate::DateOf(request.collectionDate);
  // Numbering is decided only for an unnumbered invoice. The date question comes when the invoice
  // gets a number or has no date, so a numbered, dated invoice asks nothing and passes false for
  // both.
  const bool number =
      unnumbered && Decide(settings.GetBoolean(QStringLiteral("NumerarFacturaAlCobrar"), false), 10435,
                           ccExeTranslateFmt(10436, {description}), kNumberKey);
  bool newDate = false;
  if (number || date.IsNull())
    newDate = Decide(settings.GetBoolean(QStringLiteral("ModificarFechaFacturaAlCobrar"), false), 10437,
                     ccExeTranslateFmt(10438, {description, date.AsString(),
                                               DayDate::ToDate(day).toString(QStringLiteral("dd/MM/yyyy"))}),
                     kDateKey);
  InvoiceActions::CobraFactura(RuleDataBase::Of(invoice),
                               invoice.FieldByName(QStringLiteral("IDFacturaCabT15")).AsInteger(), 0, number,
                               request.paymentMethod, day, newDate, day, true);
}

void Apply(const TInvoiceActionRequest& request, TSQLDataSet& invoice, const QString& description) {
  TDataBaseZUL& db = RuleDataBase::Of(invoice);
  const int key = invoice.FieldByName(QStringLiteral("IDFacturaCabT15")).AsInteger();
  switch (request.action) {
    case TInvoiceAction::Collect:
      Collect(request, invoice, description);
      break;
    case TInvoiceAction::Return:
      InvoiceActions::DevuelveFactura(db, key, request.returnReason, DayDate::DateOf(request.returnDate));
      break;
    case TInvoiceAction::CancelReturn:
      InvoiceActions::AnulaDevolucion(db, key);
      break;
    case TInvoiceAction::CancelCollection:
      InvoiceActions::AnulaCobro(db, key);
      break;
    case TInvoiceAction::Delete:
      DeletionCascades::EliminaFactura(db, key, true, request.rebill);
      break;
    case TInvoiceAction::None:
      throw Exception(ccExeTranslate(10445));
  }
}

QString ResultText(int title, int count) {
  // Zero processed invoices raise, as with an empty request. A count of 1 uses the singular text;
  // 3 formats 10451 with 3.
  if (count == 0) throw Exception(ccExeTranslate(title) + ccExeTranslate(10455));
  return ccExeTranslate(title) + (count == 1 ? ccExeTranslate(10452) : ccExeTranslateFmt(10451, {count}));
}

}  // namespace

int Refusal(TInvoiceAction action, TInvoiceState state, bool inDirectDebitFile) {
  // CancelCollection checks the direct-debit file before the state, so an invoice in a file gets
  // 10442 in any state. Delete refuses only invoices that are in a file.
  switch (action) {
    case TInvoiceAction::Collect:
      return state == efPendiente ? 0 : 10439;
    case TInvoiceAction::Return:
      return state == efCobrada ? 0 : 10440;
    case TInvoiceAction::CancelReturn:
      return state == efDevuelta ? 0 : 10441;
    case TInvoiceAction::CancelCollection:
      if (inDirectDebitFile) return 10442;
      return state == efCobrada ? 0 : 10443;
    case TInvoiceAction::Delete:
      return inDirectDebitFile ? 10444 : 0;
    case TInvoiceAction::None:
      break;
  }
  return 10445;
}

TInvoiceActionResult ApplyReturns(TDataBaseZUL& db, const TInvoiceActionRequest& request) {
  // Forgetting these means an answer given for all in an earlier pass is asked again.
  OlvidaRespuesta(QString::fromLatin1(kNumberKey));
  OlvidaRespuesta(QString::fromLatin1(kDateKey));
  const TActionTexts texts = TextsOf(request.action);
  ConfirmSpecialCase(request.action);

  // The transaction starts after the confirmations, so stopping at one of them changes nothing.
  TTransaction transaction(db);
  TProgressScope progress(ccExeTranslate(texts.title), ccExeTranslate(texts.title));
  // The states are those of the table as the pass starts.
  auto table =
      db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T15FacturasCab"), nullptr, TOpenMode::ReadOnly);
  table->Open();
  table->RecordCount();
  // Looked up once; after each Locate it reads the located invoice.
  TField& directDebitFile = table->FieldByName(QStringLiteral("IDNorma19T15"));
  TInvoiceActionResult result;
  const int n = static_cast<int>(request.invoices.size());
  for (int i = 0; i < n; ++i) {
    const int key = request.invoices.at(i);
    if (!table->Locate(QStringLiteral("IDFacturaCabT15"), key))
      throw Exception(ccExeTranslateFmt(10434, {key}));
    const QString description = InvoiceActions::DescripcionFactura(*table);
    // The percentage is set before the invoice is processed: with n at 4 it shows 0, 25, 50 and
    // 75.
    SetProgress(description, i * 100 / n);
    result.total += table->FieldByName(QStringLiteral("ImporteTotalT15")).AsCurrency();
    // An invoice counts as being in a direct-debit file when IDNorma19T15 is not null.
    const int refusal = Refusal(request.action, EstadoFactura(*table), !directDebitFile.IsNull());
    // 10445 is raised without the description; the other refusals name the invoice.
    if (refusal == 10445) throw Exception(ccExeTranslate(refusal));
    if (refusal != 0) throw Exception(ccExeTranslateFmt(refusal, {description}));
    // Recorded before Apply, so the description shows the invoice as it was before the action.
    result.invoices.push_back({key, description});
    Apply(request, *table, description);
  }

  const QString text = ResultText(texts.result, static_cast<int>(result.invoices.size()));
  const QString question = ccExeTranslateFmt(
      10453, {text, FormatCurrency(result.total),
              Parametres().AsString(QStringLiteral("DIVISA_NOM"), QStringLiteral("Euros"))});
  // The default is No. Any answer but Yes raises 10454, and the transaction is not committed.
  if (Dialogs::Ask(question, TDialogIcon::Question, dbYes | dbNo, dbNo) != dbYes)
    throw Exception(ccExeTranslate(10454));
  transaction.Commit();
  return result;
}

}  // namespace InvoiceActionPass
