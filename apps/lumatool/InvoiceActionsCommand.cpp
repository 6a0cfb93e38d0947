/*
 * Maps the invoice action verbs to TInvoiceAction values and runs one of them. The arguments are
 * parsed into a file and a TInvoiceActionRequest before any session opens. Inside RunAnswering the
 * file is then opened, the payment method checked and the request applied. Each processed invoice
 * is printed, followed by the count and the total.
 */
#include "apps/lumatool/InvoiceActionsCommand.h"

#include <QMap>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/invoices/InvoiceActionPass.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

const QMap<QString, TInvoiceAction>& Actions() {
  static const QMap<QString, TInvoiceAction> actions = {
      {QStringLiteral("collect"), TInvoiceAction::Collect},
      {QStringLiteral("return"), TInvoiceAction::Return},
      {QStringLiteral("cancel-return"), TInvoiceAction::CancelReturn},
      {QStringLiteral("cancel-collection"), TInvoiceAction::CancelCollection},
      {QStringLiteral("delete"), TInvoiceAction::Delete}};
  return actions;
}

int PositiveNumber(const QString& text, const QString& name) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value <= 0)
    throw TToolUsageError{QStringLiteral("Valor no válido para %1: «%2»").arg(name, text)};
  return value;
}

struct TActionLine {
  QString file;
  TInvoiceActionRequest request;
};

TActionLine Parse(QStringList args, TInvoiceAction action) {
  TActionLine line;
  TInvoiceActionRequest& request = line.request;
  request.action = action;
  const QString date = TakeValue(args, QStringLiteral("--date"));
  const QString method = TakeValue(args, QStringLiteral("--payment-method"));
  request.returnReason = TakeValue(args, QStringLiteral("--reason"));
  // Both flags are removed wherever they appear. Rebilling is on unless --no-rebill is given, so
  // "--rebill" alone leaves the default.
  const bool rebill = args.removeAll(QStringLiteral("--rebill")) > 0;
  const bool noRebill = args.removeAll(QStringLiteral("--no-rebill")) > 0;
  if (rebill && noRebill) throw TToolUsageError{QStringLiteral("Indique --rebill o --no-rebill, no ambos")};
  request.rebill = !noRebill;
  // Once the options are removed, `args` must hold the verb, the action, the file and at least one
  // key.
  if (args.size() < 4 || args.at(2).isEmpty())
    throw TToolUsageError{QStringLiteral("Indique el archivo y las claves de las facturas")};
  line.file = args.at(2);
  // Every key must be a positive int; duplicates are kept as given.
  for (const QString& key : args.mid(3)) request.invoices << PositiveNumber(key, QStringLiteral("la clave"));
  // One date serves as both the collection date and the return date; without --date it is today.
  request.collectionDate = request.returnDate =
      date.isEmpty() ? DayDate::Today() : ParseDay(date, QStringLiteral("--date"));
  if (!method.isEmpty()) request.paymentMethod = PositiveNumber(method, QStringLiteral("--payment-method"));
  return line;
}

void RequirePaymentMethod(TDataBaseZUL& db, int method) {
  // A method of 0 or less skips the check; any other key must exist in T17FormasCobro.
  if (method > 0 && ComptaRegistres(db, QStringLiteral("*"), QStringLiteral("T17FormasCobro"),
                                    QStringLiteral("IDFormaCobroT17=") + QString::number(method)) == 0)
    throw Exception(QStringLiteral("No existe ninguna forma de cobro con la clave %1").arg(method));
}

}  // namespace

std::optional<int> RunInvoiceActionsCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  // `args[1]` selects the action; an unknown one returns nullopt, so InvoicesCommand can go on to
  // recalc.
  const auto action = Actions().find(args.value(1));
  if (action == Actions().end()) return std::nullopt;
  QStringList rest = args;
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  const TActionLine line = Parse(rest, action.value());
  return RunAnswering(answers, out, err, [&] {
    TRunSession session(line.file);
    session.LoadApplicationFile();
    // The payment method is checked in the open session before any invoice is touched.
    RequirePaymentMethod(session.DataBase(), line.request.paymentMethod);
    const TInvoiceActionResult result = InvoiceActionPass::ApplyReturns(session.DataBase(), line.request);
    for (const TProcessedInvoice& invoice : result.invoices)
      out << invoice.key << '\t' << invoice.description << '\n';
    out << result.invoices.size() << " facturas\t" << result.total.ToString() << '\n';
  });
}
