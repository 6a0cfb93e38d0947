/*
 * Runs the sepa verbs that work on a company file: debit builds a remittance, list shows them,
 * save writes one to a file, cancel and delete undo one, and returns reads a returns file. Each
 * verb's arguments are checked first and captured in a body closure, so malformed input fails with
 * a usage error before any database is opened. The body then runs in a session with the
 * application file loaded, under the answer options taken from the arguments.
 */
#include "App/lumatool/SepaCommand.h"

#include <functional>

#include "App/lumatool/AnswerOptions.h"
#include "App/lumatool/RunSession.h"
#include "App/lumatool/ToolArguments.h"
#include "App/lumatool/ToolCommands.h"
#include "platform/core/Exceptions.h"
#include "rules/Norma19Cores.h"
#include "rules/Norma19Files.h"
#include "rules/Norma19Returns.h"

namespace {

[[noreturn]] void Wrong(const QString& message) { throw TToolUsageError{message}; }

// Only positive whole numbers pass. "0", "-3" or "12a" raise a usage error that names the option.
int Key(const QString& text, const QString& name) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value <= 0) Wrong(QStringLiteral("Valor no válido para %1: «%2»").arg(name, text));
  return value;
}

// After "sepa" and the verb, exactly count arguments must remain, and none may be a leftover
// option. For example, "sepa list FILE" has size 3, which is 1 + 2.
void Positional(const QStringList& args, int count) {
  if (args.size() != count + 2) Wrong(QStringLiteral("Número de argumentos incorrecto"));
  for (const QString& arg : args.mid(2)) {
    if (arg.startsWith(QLatin1String("--"))) Wrong(QStringLiteral("Opción desconocida «%1»").arg(arg));
  }
}

// The options are taken out of args before Positional checks what is left, so only the company
// file may remain.
Norma19::TPeticionRemesa ParseDebit(QStringList& args) {
  Norma19::TPeticionRemesa request;
  const QString method = TakeValue(args, QStringLiteral("--payment-method"));
  const QString date = TakeValue(args, QStringLiteral("--date"));
  const QString invoices = TakeValue(args, QStringLiteral("--invoices"));
  request.archivo = TakeValue(args, QStringLiteral("--out"));
  request.todas = args.removeAll(QStringLiteral("--pending")) > 0;
  Positional(args, 1);
  if (method.isEmpty() || date.isEmpty() || request.archivo.isEmpty())
    Wrong(QStringLiteral("Indique --payment-method, --date y --out"));
  // Exactly one selection is allowed. Giving both --pending and --invoices, or neither, makes
  // todas equal to !invoices.isEmpty(), and the command fails.
  if (request.todas == !invoices.isEmpty())
    Wrong(QStringLiteral("Indique --invoices o --pending, uno de los dos"));
  request.formaCobro = Key(method, QStringLiteral("--payment-method"));
  request.fechaCobro = ParseDay(date, QStringLiteral("--date"));
  // Empty items are skipped, so "3,,5" gives invoices 3 and 5. Each item is trimmed and must then
  // be a positive key.
  for (const QString& key : invoices.split(QLatin1Char(','), Qt::SkipEmptyParts))
    request.facturas << Key(key.trimmed(), QStringLiteral("--invoices"));
  return request;
}

void Print(QTextStream& out, const QStringList& lines) {
  for (const QString& line : lines) out << line << '\n';
}

}  // namespace

std::optional<int> RunSepaCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.value(0) != QLatin1String("sepa")) return std::nullopt;
  const QString verb = args.value(1);
  static const QStringList verbs{QStringLiteral("debit"),  QStringLiteral("list"),
                                 QStringLiteral("save"),   QStringLiteral("cancel"),
                                 QStringLiteral("delete"), QStringLiteral("returns")};
  // Any other sepa verb returns nullopt, so a later handler may take it.
  if (!verbs.contains(verb)) return std::nullopt;
  QStringList rest = args;
  // The answer options are removed before the positional checks, so --yes, --no or --answers are
  // not counted as arguments.
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  std::function<void()> body;
  if (verb == QLatin1String("debit")) {
    const Norma19::TPeticionRemesa request = ParseDebit(rest);
    // The request is captured by value because it is a local of this branch, while the body runs
    // later.
    body = [request, &out] { Print(out, Norma19::InformeRemesa(Norma19::GeneraRemesa(request))); };
  } else if (verb == QLatin1String("list")) {
    Positional(rest, 1);
    body = [&out] { Print(out, Norma19::ListaRemesas()); };
  } else if (verb == QLatin1String("save")) {
    Positional(rest, 3);
    const int remesa = Key(rest.at(3), QStringLiteral("la remesa"));
    const QString file = rest.at(4);
    body = [remesa, file, &out] {
      Norma19::GuardaArchivo(remesa, file);
      out << file << '\n';
    };
  } else if (verb == QLatin1String("cancel") || verb == QLatin1String("delete")) {
    Positional(rest, 2);
    const int remesa = Key(rest.at(3), QStringLiteral("la remesa"));
    const bool cancel = verb == QLatin1String("cancel");
    body = [remesa, cancel, &out] {
      const int count = cancel ? Norma19::AnulaRemesa(remesa) : Norma19::EliminaRemesa(remesa);
      out << count << (cancel ? " facturas pendientes de nuevo\n" : " facturas borradas\n");
    };
  } else {
    Positional(rest, 2);
    const QString file = rest.at(3);
    body = [file, &out] { Print(out, Norma19::DevolucionesNorma19(file)); };
  }
  // Every branch called Positional with a count of at least 1, so the company file is always at
  // index 2.
  const QString company = rest.at(2);
  return RunAnswering(answers, out, err, [&] {
    TRunSession session(company);
    session.LoadApplicationFile();
    body();
  });
}
