/*
 * Dispatches the invoices verb. "run" goes to the invoice run command and the five actions go to
 * the invoice actions command. "recalc" is handled here: every key is checked against
 * T15FacturasCab, each invoice is recalculated inside one transaction, and the keys and totals are
 * printed only after the commit.
 */
#include "apps/lumatool/InvoicesCommand.h"

#include <QRegularExpression>

#include "apps/lumatool/InvoiceActionsCommand.h"
#include "apps/lumatool/InvoiceRunCommand.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/invoices/InvoiceTotals.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

// The invoice keys as given, each checked against the file before anything is written.
QList<int> ExistingInvoices(TDataBaseZUL& db, const QStringList& keys) {
  static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
  QList<int> invoices;
  for (const QString& key : keys) {
    bool isNumber = false;
    // Only digit strings are converted; e.g. "0012" becomes 12, while "-3" is reported as not
    // existing, with the key quoted as typed.
    const int id = wholeNumber.match(key).hasMatch() ? key.toInt(&isNumber) : 0;
    // One missing key stops the command before the transaction begins, so no invoice is
    // recalculated.
    if (!isNumber || ComptaRegistres(db, QStringLiteral("*"), QStringLiteral("T15FacturasCab"),
                                     QStringLiteral("IDFacturaCabT15=") + QString::number(id)) == 0) {
      throw Exception(QStringLiteral("No existe ninguna factura con la clave %1").arg(key));
    }
    invoices << id;
  }
  return invoices;
}

// Recalculates the invoices in one transaction: their keys and totals, and the
// remittance template's errors on the error stream.
int Recalc(const QString& file, const QStringList& keys, QTextStream& out, QTextStream& err) {
  TRunSession session(file);
  const QList<int> invoices = ExistingInvoices(session.DataBase(), keys);
  QStringList lines;
  {
    // Commit is reached only when every invoice in the list was recalculated without throwing.
    TTransaction transaction(session.DataBase());
    for (const int id : invoices) {
      // Template errors are printed at once, trimmed and prefixed with the invoice key, while the
      // total lines wait in `lines`.
      const Currency total =
          InvoiceTotals::RecalculaFactura(session.DataBase(), id, [&err, id](const QString& error) {
            err << QStringLiteral("Factura %1: ").arg(id) << error.trimmed() << '\n';
          });
      lines << QString::number(id) + QLatin1Char('\t') + total.ToString();
    }
    transaction.Commit();
  }
  // The totals are written only after the commit, so a recalculation that throws prints none of
  // them.
  for (const QString& line : lines) out << line << '\n';
  return 0;
}

}  // namespace

std::optional<int> RunInvoicesCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.value(0) != QLatin1String("invoices")) return std::nullopt;
  // "run" has its own parser. Any other subcommand is tried as an action, and only what is neither
  // reaches recalc.
  if (args.value(1) == QLatin1String("run")) return RunInvoiceRunCommand(args, out, err);
  if (const std::optional<int> status = RunInvoiceActionsCommand(args, out, err)) return status;
  // Anything left that is not "recalc FILE KEY..." is a usage error, including an unknown
  // subcommand.
  if (args.value(1) != QLatin1String("recalc") || args.size() < 4 || args.at(2).isEmpty()) {
    throw TToolUsageError{QStringLiteral("Indique el archivo y las claves de las facturas que recalcular")};
  }
  // Duplicate keys are recalculated and printed once for each time they appear.
  return Recalc(args.at(2), args.mid(3), out, err);
}

const TToolCommand kInvoicesCommand{
    "invoices",
    "  lumatool invoices recalc ARCHIVO CLAVE...\n"
    "  lumatool invoices run ARCHIVO --year AAAA --month M --date dd/mm/aaaa --series SERIE\n"
    "           [--students all|CLAVE,CLAVE...] [RESPUESTAS]\n"
    "  lumatool invoices collect|return|cancel-return|cancel-collection|delete ARCHIVO CLAVE...\n"
    "           [--date dd/mm/aaaa] [--payment-method CLAVE] [--reason CODIGO] [--rebill|--no-rebill]\n"
    "           [RESPUESTAS]\n",
    "recalc: recalcula los totales y los textos de esas facturas en una transacción; escribe "
    "cada clave y su total.\n"
    "run: la facturación del mes del centro actual con las opciones guardadas en el archivo "
    "(todos sus alumnos por omisión); la última pregunta es el total general; escribe "
    "«clave<TAB>serie<TAB>número<TAB>alumno<TAB>total» por factura y «N facturas<TAB>TOTAL»; "
    "si se rechaza, no se escribe nada.\n"
    "collect, return, cancel-return, cancel-collection y delete: una acción sobre esas "
    "facturas en una transacción, como la ventana «Facturas» de la lista de facturas (la "
    "fecha es la del cobro o la devolución, hoy por omisión; al borrar se vuelve a facturar "
    "por omisión); todas las facturas deben admitir la acción; escribe "
    "«clave<TAB>descripción» por factura y «N facturas<TAB>TOTAL»; si se rechaza, no se "
    "escribe nada.",
    ToolRun<RunInvoicesCommand>};
