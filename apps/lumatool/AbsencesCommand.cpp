/*
 * Turns a lumatool "absences add|delete" command line into an attendance core's argument map and
 * runs it through RunProcessCore. The answer options and the verb's own option are taken out
 * first, and the positionals left over are then checked by count and by shape. Any malformed piece
 * throws TToolUsageError with a Spanish message. Add may pass "Tipo" and the "Desde"/"Hasta"
 * hours, and delete may pass "Falta".
 */
#include "apps/lumatool/AbsencesCommand.h"

#include <QTime>

#include "apps/lumatool/AnswerOptions.h"
#include "apps/lumatool/CoreCommand.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/attendance/AttendanceCores.h"
#include "platform/core/Variants.h"

namespace {

// Every usage fault leaves through this exception, so the helpers below never return a value for
// bad input.
[[noreturn]] void Wrong(const QString& message) { throw TToolUsageError{message}; }

QVariant Hour(const QString& text) {
  const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
  // A text that does not parse as a time, such as «25:00», throws here instead of giving an empty
  // hour.
  if (!time.isValid()) Wrong(QStringLiteral("Hora no válida: «%1» (HH:MM)").arg(text));
  return Var::FromDate(DayDate::FromTime(time));
}

// "--type mañana|tarde|libre" as the core's "Tipo".
QString Kind(const QString& text) {
  // Matching ignores case, but the core's own spelling is returned, so «TARDE» yields «Tarde».
  for (const char* kind : {"Mañana", "Tarde", "Libre"}) {
    const QString name = QString::fromUtf8(kind);
    if (text.compare(name, Qt::CaseInsensitive) == 0) return name;
  }
  Wrong(QStringLiteral("Tipo de falta no válido: «%1» (mañana, tarde o libre)").arg(text));
}

}  // namespace

std::optional<int> RunAbsencesCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  // Returning nullopt lets the caller try other commands when the noun or the verb belongs to
  // another command.
  if (args.value(0) != QLatin1String("absences")) return std::nullopt;
  const QString verb = args.value(1);
  const bool adding = verb == QLatin1String("add");
  if (!adding && verb != QLatin1String("delete")) return std::nullopt;
  QStringList rest = args;
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  QVariantMap arguments;
  // Each verb takes only its own option. The other verb's option stays in rest and is rejected
  // below, either by the argument count or as an unknown option.
  const QString type = adding ? TakeValue(rest, QStringLiteral("--type")) : QString();
  const QString absence = adding ? QString() : TakeValue(rest, QStringLiteral("--absence"));
  if (!type.isEmpty()) arguments.insert(QStringLiteral("Tipo"), Kind(type));
  if (!absence.isEmpty()) arguments.insert(QStringLiteral("Falta"), absence.toInt());
  // Rest still begins with "absences" and the verb, so count is the number of positionals: 3
  // (file, enrolment, date) or, when adding, 5 with two hours.
  const qsizetype count = rest.size() - 2;
  if (count != 3 && !(adding && count == 5)) Wrong(QStringLiteral("Número de argumentos incorrecto"));
  for (const QString& arg : rest.mid(2)) {
    if (arg.startsWith(QLatin1String("--"))) Wrong(QStringLiteral("Opción desconocida «%1»").arg(arg));
  }
  bool ok = false;
  const int enrolment = rest.at(3).toInt(&ok);
  // The toInt flag rejects text that is not a number, and zero or a negative number is refused as
  // well.
  if (!ok || enrolment <= 0) Wrong(QStringLiteral("Matrícula no válida: «%1»").arg(rest.at(3)));
  arguments.insert(QStringLiteral("Matricula"), enrolment);
  arguments.insert(QStringLiteral("Fecha"), Var::FromDate(ParseDay(rest.at(4), QStringLiteral("la fecha"))));
  // A count of 5 can only occur when adding, because of the check above.
  if (count == 5) {
    arguments.insert(QStringLiteral("Desde"), Hour(rest.at(5)));
    arguments.insert(QStringLiteral("Hasta"), Hour(rest.at(6)));
  }
  const QString company = rest.at(2);
  const QString core = adding ? AttendanceCores::kFaltasNuevaFalta : AttendanceCores::kFaltasBorraFalta;
  return RunProcessCore(company, core, arguments, answers, out, err);
}

const TToolCommand kAbsencesCommand{
    "absences",
    "  lumatool absences add ARCHIVO MATRICULA dd/mm/aaaa [HH:MM HH:MM] [--type mañana|tarde|libre]\n"
    "  lumatool absences delete ARCHIVO MATRICULA dd/mm/aaaa [--absence CLAVE] [RESPUESTAS]\n",
    "add: una falta de la matrícula ese día (sin horas ni tipo: el horario de clase del grupo "
    "ese día de la semana y, si no lo hay, el día entero); se rechaza si se solapa con otra "
    "de ese día; escribe «Falta<TAB>clave<TAB>texto» por cada falta del día.\n"
    "delete: borra esa falta (sin --absence, la única del día) tras la pregunta; escribe las "
    "que quedan.",
    ToolRun<RunAbsencesCommand>};
