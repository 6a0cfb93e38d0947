#include "apps/lumatool/SepaCommand.h"

#include <functional>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/BankCommands.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/sepa/Norma19Cores.h"
#include "domain/sepa/Norma19Files.h"
#include "domain/sepa/Norma19Returns.h"
#include "platform/core/Exceptions.h"

namespace {

// Throws and never returns, so callers need no return after it.
[[noreturn]] void Wrong(const QString& message) { throw TToolUsageError{message}; }

// Only a positive integer passes: "0", "-3" and "abc" all fail, and the message names the option.
int Key(const QString& text, const QString& name) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value <= 0) Wrong(QStringLiteral("Valor no válido para %1: «%2»").arg(name, text));
  return value;
}

// The list must be the two verb words plus count positional words: "sepa save FILE 12 OUT.xml" is
// 5 = 3 + 2. Options are taken out first, so any "--" word left is unknown.
void Positional(const QStringList& args, int count) {
  if (args.size() != count + 2) Wrong(QStringLiteral("Número de argumentos incorrecto"));
  for (const QString& arg : args.mid(2)) {
    if (arg.startsWith(QLatin1String("--"))) Wrong(QStringLiteral("Opción desconocida «%1»").arg(arg));
  }
}

// Every option is taken out before Positional, so only "sepa debit FILE" should remain.
Norma19::TRemittanceRequest ParseDebit(QStringList& args) {
  Norma19::TRemittanceRequest request;
  const QString method = TakeValue(args, QStringLiteral("--payment-method"));
  const QString date = TakeValue(args, QStringLiteral("--date"));
  const QString invoices = TakeValue(args, QStringLiteral("--invoices"));
  request.archivo = TakeValue(args, QStringLiteral("--out"));
  request.todas = args.removeAll(QStringLiteral("--pending")) > 0;
  Positional(args, 1);
  if (method.isEmpty() || date.isEmpty() || request.archivo.isEmpty())
    Wrong(QStringLiteral("Indique --payment-method, --date y --out"));
  // Exactly one of --invoices or --pending is needed: both together, or neither, is a usage error.
  if (request.todas == !invoices.isEmpty())
    Wrong(QStringLiteral("Indique --invoices o --pending, uno de los dos"));
  request.formaCobro = Key(method, QStringLiteral("--payment-method"));
  request.fechaCobro = ParseDay(date, QStringLiteral("--date"));
  // Empty parts are skipped, so "3,,5" gives 3 and 5. Each part is trimmed and must be a positive
  // key. With --pending the list stays empty.
  for (const QString& key : invoices.split(QLatin1Char(','), Qt::SkipEmptyParts))
    request.facturas << Key(key.trimmed(), QStringLiteral("--invoices"));
  return request;
}

void Print(QTextStream& out, const QStringList& lines) {
  for (const QString& line : lines) out << line << '\n';
}

}  // namespace

std::optional<int> RunSepaCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  // Returns nullopt for a word other than "sepa" or a verb outside this list, so the sepa entry
  // can pass the line to the bank commands.
  if (args.value(0) != QLatin1String("sepa")) return std::nullopt;
  const QString verb = args.value(1);
  static const QStringList verbs{QStringLiteral("debit"),  QStringLiteral("list"),
                                 QStringLiteral("save"),   QStringLiteral("cancel"),
                                 QStringLiteral("delete"), QStringLiteral("returns")};
  if (!verbs.contains(verb)) return std::nullopt;
  // A copy, because the options are removed from the list while parsing.
  QStringList rest = args;
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  // Filled per verb. Each lambda copies its parsed values and holds out by reference; it runs
  // inside RunAnswering below, while out is still alive.
  std::function<void(TDataBaseZUL&)> body;
  if (verb == QLatin1String("debit")) {
    // Usage errors from ParseDebit are thrown here, before any file is opened.
    const Norma19::TRemittanceRequest request = ParseDebit(rest);
    body = [request, &out](TDataBaseZUL& db) {
      Print(out, Norma19::RemittanceReport(Norma19::MakeRemittance(db, request)));
    };
  } else if (verb == QLatin1String("list")) {
    Positional(rest, 1);
    body = [&out](TDataBaseZUL& db) { Print(out, Norma19::ListRemittances(db)); };
  } else if (verb == QLatin1String("save")) {
    Positional(rest, 3);
    // Position 3 holds the remittance key and position 4 the output path.
    const int remesa = Key(rest.at(3), QStringLiteral("la remesa"));
    const QString file = rest.at(4);
    body = [remesa, file, &out](TDataBaseZUL& db) {
      Norma19::SaveFile(db, remesa, file);
      out << file << '\n';
    };
  } else if (verb == QLatin1String("cancel") || verb == QLatin1String("delete")) {
    Positional(rest, 2);
    const int remesa = Key(rest.at(3), QStringLiteral("la remesa"));
    const bool cancel = verb == QLatin1String("cancel");
    body = [remesa, cancel, &out](TDataBaseZUL& db) {
      // The count is the number of invoices affected: made pending again for cancel, deleted for
      // delete.
      const int count =
          cancel ? Norma19::CancelRemittance(db, remesa) : Norma19::DeleteRemittance(db, remesa);
      out << count << (cancel ? " facturas pendientes de nuevo\n" : " facturas borradas\n");
    };
  } else {
    Positional(rest, 2);
    const QString file = rest.at(3);
    body = [file, &out](TDataBaseZUL& db) { Print(out, Norma19::ReturnsReport(db, file)); };
  }
  // Every branch ran Positional with at least one positional word, so position 2 exists and is the
  // company file.
  const QString company = rest.at(2);
  return RunAnswering(answers, out, err, [&] {
    // The session is built inside the RunAnswering callback, so the database is opened and the
    // edition's rules are registered only after parsing has succeeded. Its destructor resets them
    // before RunAnswering returns.
    TRunSession session(company);
    // The application file is loaded before the body, which also loads the current centre stored
    // in the company file.
    session.LoadApplicationFile();
    body(session.DataBase());
  });
}

const TToolCommand kSepaCommand{
    "sepa",
    "  lumatool sepa creditor-id SUFIJO NIF\n"
    "  lumatool sepa mandate\n"
    "  lumatool sepa debit ARCHIVO --payment-method CLAVE --date dd/mm/aaaa (--invoices "
    "CLAVE,CLAVE...|--pending)\n"
    "           --out REMESA.xml [RESPUESTAS]\n"
    "  lumatool sepa list ARCHIVO\n"
    "  lumatool sepa save ARCHIVO REMESA SALIDA.xml\n"
    "  lumatool sepa cancel|delete ARCHIVO REMESA [RESPUESTAS]\n"
    "  lumatool sepa returns ARCHIVO DEVOLUCIONES [--yes|--no]\n",
    "creditor-id: el identificador de acreedor SEPA: «ES», dos dígitos de control, el sufijo "
    "(3 caracteres) y el NIF normalizado; los dígitos de control no cuentan el sufijo.\n"
    "mandate: una referencia de mandato nueva y su fecha (dd/mm/aaaa), separadas por un "
    "tabulador.\n"
    "debit: una remesa de domiciliaciones de esas facturas (o de todas las pendientes de la "
    "forma de pago en el centro actual): las facturas cobradas en ella y el archivo SEPA "
    "(pain.008.001.02) escrito, en una transacción; el archivo toma su nombre solo tras "
    "confirmarla (un archivo que un proceso interrumpido dejó sin terminar se pone en su "
    "sitio o se quita al empezar de nuevo el trabajo de remesas); con el disco lleno queda el "
    "archivo anterior y no se anota nada (estado 1); escribe «Remesa<TAB>clave», "
    "«Adeudos<TAB>n», «Suma de control<TAB>suma» y «Omitida<TAB>factura<TAB>motivo» por cada "
    "factura que queda fuera (entre ellas las de un titular o un mandato con un carácter "
    "fuera del juego de caracteres SEPA).\n"
    "list: las remesas: clave, creación, fecha de cobro, forma de pago, adeudos, suma de "
    "control y archivo (antes se resuelve un archivo de remesa que un proceso interrumpido "
    "dejó sin terminar).\n"
    "save: escribe de nuevo el archivo de una remesa (entero o nada).\n"
    "cancel: sus facturas vuelven a estar pendientes y la remesa se borra; delete: se borran "
    "la remesa y sus facturas.\n"
    "returns: lee un archivo de devoluciones del banco (registros de 162 bytes de la norma 19 "
    "de la AEB, pain.002 o camt.054, según su contenido; UTF-8 o UTF-16); escribe "
    "«factura<TAB>identificador de extremo a extremo<TAB>importe<TAB>motivo<TAB>texto» por "
    "devolución (y «No se aplica: motivo» cuando no se aplica, como con un importe que no es "
    "un importe); con Sí, devuelve las facturas encontradas en una transacción; un archivo "
    "que no es de devoluciones, o que pasa los límites del lector, se rechaza diciendo por "
    "qué (estado 1).",
    [](const QStringList& args, QTextStream&, QTextStream& out, QTextStream& err) -> std::optional<int> {
      // A status from the sepa verbs wins. nullopt passes the line on to RunBankCommand.
      if (const std::optional<int> status = RunSepaCommand(args, out, err)) return status;
      return RunBankCommand(args, out, err);
    }};
