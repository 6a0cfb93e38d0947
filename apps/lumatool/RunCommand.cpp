/*
 * Runs a process core or a registered procedure on a company file without a screen. Parse takes
 * the answer options out, then the file and the name, then NAME=VALUE pairs. RunRunCommand prefers
 * a process core of that name, loading the current centre first, and otherwise runs the session's
 * procedure. A core gets its arguments in a TProcessRun and reports lines through a callback. A
 * procedure gets them in the shared Parametres and leaves up to kResults results there, which are
 * printed after it ends.
 */
#include "apps/lumatool/RunCommand.h"

#include <QRegularExpression>
#include <limits>
#include <memory>
#include <vector>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/dispatch/ProcessCores.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TZULDisplayFormats.h"

namespace {

// The results a procedure may leave ("PRMS01"...).
constexpr int kResults = 6;

struct TRunLine {
  QString file;
  QString name;
  std::vector<std::pair<QString, QString>> values;  // NAME=VALUE in order, as typed
  TAnswerOptions answers;
};

[[noreturn]] void Wrong(const QString& message) { throw TToolUsageError{message}; }

TRunLine Parse(QStringList args) {
  TRunLine line;
  line.answers = TakeAnswerOptions(args);
  QStringList positional;
  // The first two words that are not options are the file and the name, whatever they look like:
  // in "run F X=1 P", X=1 becomes the name and P then fails as not NAME=VALUE.
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    if (arg.startsWith(QLatin1String("--"))) {
      Wrong(QStringLiteral("Opción desconocida «%1»").arg(arg));
    } else if (positional.size() < 2) {
      positional << arg;
    } else {
      const qsizetype equals = arg.indexOf(QLatin1Char('='));
      // equals <= 0 rejects both a word without "=" and one that starts with it.
      if (equals <= 0) Wrong(QStringLiteral("Se esperaba NOMBRE=VALOR en lugar de «%1»").arg(arg));
      line.values.emplace_back(arg.left(equals), arg.mid(equals + 1));
    }
  }
  if (positional.size() < 2) Wrong(QStringLiteral("Faltan el archivo y el procedimiento"));
  line.file = positional.at(0);
  line.name = positional.at(1);
  return line;
}

QString ResultText(const QVariant& value) {
  if (value.typeId() == QMetaType::QDateTime) return DayDate::ToDisplayString(Var::ToDateTime(value));
  return value.toString();
}

void RunCore(const TProcessCore& core, TRunSession& session, const TRunLine& line, QTextStream& out) {
  TProcessRun run;
  run.db = &session.DataBase();
  for (const auto& [name, text] : line.values) {
    // Names are matched without regard to case, and each name is inserted as typed.
    if (!core.arguments.contains(name, Qt::CaseInsensitive)) {
      Wrong(QStringLiteral("El proceso «%1» no admite el argumento «%2»").arg(core.name, name));
    }
    const bool asText = core.textArguments.contains(name, Qt::CaseInsensitive);
    // A text argument keeps "007" as text; otherwise ValueAsTyped turns it into the integer 7.
    run.arguments.insert(name, asText ? QVariant(text) : ValueAsTyped(text));
  }
  run.report = [&out](const QStringList& lines) {
    for (const QString& text : lines) out << text << '\n';
  };
  core.body(run);
}

// A registered procedure reads its arguments from the framework's parameters and
// leaves its results there.
void RunProcedure(TRunSession& session, const TRunLine& line, QTextStream& out) {
  if (!session.Procedures().Exists(line.name)) {
    throw Exception(QStringLiteral("No existe el procedimiento ni el proceso «%1»").arg(line.name));
  }
  TParametres& params = Parametres();
  // Results left by an earlier run are removed first, so only the ones this procedure sets are
  // printed.
  for (int n = 1; n <= kResults; ++n) params.DeleteParam(PRM::Result(n));
  for (const auto& [name, text] : line.values) params.SetParametreValue(name, ValueAsTyped(text));
  session.Procedures().ExecuteProcedure(line.name);
  for (int n = 1; n <= kResults; ++n) {
    if (params.ParamExists(PRM::Result(n))) {
      out << PRM::Result(n) << '\t' << ResultText(params.GetParametreValue(PRM::Result(n))) << '\n';
    }
  }
}

}  // namespace

QVariant ValueAsTyped(const QString& text) {
  static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
  static const QRegularExpression number(
      QStringLiteral("^[+-]?(\\d+([.,]\\d+)?|\\d{1,3}(\\.\\d{3})+(,\\d+)?)$"));
  static const QRegularExpression date(
      QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{2}(\\d{2})?( \\d{1,2}:\\d{2}(:\\d{2})?)?$"));
  static const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$"));
  const QString t = text.trimmed();
  if (t.isEmpty()) return QVariant();
  if (integer.match(t).hasMatch()) {
    const QVariant value = TZULDisplayFormats::ParseText(t, TFieldType::ftLargeint);
    const qlonglong n = value.toLongLong();
    // Values that fit an int are narrowed, so "-7" gives int -7, while "3000000000", above
    // 2147483647, stays as the value ParseText returned.
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
      return static_cast<int>(n);
    return value;
  }
  // This is tried after the integer test, so "12" never gets here; "3,25" and "1.234" match the
  // first form and "1.234.567,5" the second.
  if (number.match(t).hasMatch()) return TZULDisplayFormats::ParseText(t, TFieldType::ftFloat);
  if (date.match(t).hasMatch()) return TZULDisplayFormats::ParseText(t, TFieldType::ftDateTime);
  if (time.match(t).hasMatch()) return TZULDisplayFormats::ParseText(t, TFieldType::ftTime);
  // The untrimmed original is returned, so plain text keeps its surrounding spaces.
  return text;
}

std::optional<int> RunRunCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  if (args.value(0) != QLatin1String("run")) return std::nullopt;
  const TRunLine line = Parse(args);
  return RunAnswering(line.answers, out, err, [&] {
    TRunSession session(line.file);
    // A core wins over a procedure with the same name.
    if (const TProcessCore* core = ProcessCores::Find(line.name)) {
      session.LoadCurrentCentre();
      RunCore(*core, session, line, out);
    } else {
      RunProcedure(session, line, out);
    }
  });
}

const TToolCommand kRunCommand{
    "run", "  lumatool run ARCHIVO PROCEDIMIENTO [NOMBRE=VALOR...] [--yes | --no | --answers RESPUESTAS]\n",
    "Ejecuta sin pantalla un proceso o un procedimiento que registra el programa, como lo "
    "haría el programa. NOMBRE=VALOR da sus argumentos al proceso o sus parámetros al "
    "procedimiento, leídos como se escriben en una ficha; --yes o --no contestan todas las "
    "preguntas y --answers una por pregunta, por orden; una pregunta sin respuesta termina "
    "con estado 1 y la nombra.",
    ToolRun<RunRunCommand>};
