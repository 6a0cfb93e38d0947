/*
 * Turns "settlements run" and "duplicate course|group" command lines into argument maps for the
 * school process cores, then passes each map to RunProcessCore with the company file.
 * RunSchoolCommand picks the handler by the first two words. Each handler first takes out the
 * answer options and its own named values, so RequireCount then sees only the verb words, the file
 * and any key. Usage errors are thrown as TToolUsageError through Wrong. Both command entries use
 * RunSchoolCommand as their runner through ToolRun, which calls it with the arguments and both
 * output streams.
 */
#include "apps/lumatool/SchoolCommands.h"

#include "apps/lumatool/CoreCommand.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/registration/SchoolProcessCores.h"
#include "platform/core/Variants.h"

namespace {

// Throws and never returns, so a caller can use it as a guard with no return after it.
[[noreturn]] void Wrong(const QString& message) { throw TToolUsageError{message}; }

// The arguments left must be the company file (and the key), no unknown option.
void RequireCount(const QStringList& rest, qsizetype count) {
  // Positions 0 and 1 hold the verb words, so only the rest is checked. Every known option has
  // already been taken out, so any "--" word left is unrecognised: "settlements run f.db --foo"
  // fails on "--foo" before the count is checked.
  for (const QString& arg : rest.mid(2)) {
    if (arg.startsWith(QLatin1String("--"))) Wrong(QStringLiteral("Opción desconocida «%1»").arg(arg));
  }
  // The count leaves out the two verb words: settlements needs 1 (the file) and duplicate needs 2
  // (the file and the key).
  if (rest.size() - 2 != count) Wrong(QStringLiteral("Número de argumentos incorrecto"));
}

QVariant Day(const QString& text, const char* option) {
  // ParseDay's error names the option, and the day is wrapped as a date variant for the core's
  // map.
  return Var::FromDate(ParseDay(text, QString::fromLatin1(option)));
}

int Settlements(QStringList rest, QTextStream& out, QTextStream& err) {
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  QVariantMap arguments;
  const QString from = TakeValue(rest, QStringLiteral("--from"));
  const QString to = TakeValue(rest, QStringLiteral("--to"));
  const QString year = TakeValue(rest, QStringLiteral("--year"));
  const QString months = TakeValue(rest, QStringLiteral("--months"));
  const QString date = TakeValue(rest, QStringLiteral("--date"));
  const QString description = TakeValue(rest, QStringLiteral("--description"));
  const bool period = !from.isEmpty() || !to.isEmpty();
  const bool monthly = !year.isEmpty() || !months.isEmpty();
  // Exactly one form must be given, and it must be complete. Both forms, or neither, fail, and so
  // does half a form: "--year 2024" without "--months" makes monthly true with months empty.
  if (period == monthly || (period && (from.isEmpty() || to.isEmpty())) ||
      (monthly && (year.isEmpty() || months.isEmpty())))
    Wrong(QStringLiteral("Indique --from y --to, o --year y --months"));
  // This runs after every TakeValue, so the named values are already gone and only the file should
  // remain.
  RequireCount(rest, 1);
  if (period) {
    arguments.insert(QStringLiteral("FechaInicial"), Day(from, "--from"));
    arguments.insert(QStringLiteral("FechaFinal"), Day(to, "--to"));
  } else {
    arguments.insert(QString::fromUtf8("Año"), year.toInt());
    // The months go to the core as the text given, for example "1,2,3", with no parsing here.
    arguments.insert(QStringLiteral("Meses"), months);
  }
  if (!date.isEmpty()) arguments.insert(QStringLiteral("Fecha"), Day(date, "--date"));
  if (!description.isEmpty()) arguments.insert(QStringLiteral("Descripcion"), description);
  // RequireCount has ensured three entries, so position 2 is the company file.
  return RunProcessCore(rest.at(2), SchoolProcesses::kGenerarLiquidaciones, arguments, answers, out, err);
}

int Duplicate(QStringList rest, QTextStream& out, QTextStream& err) {
  // RunSchoolCommand only calls this with "course" or "group" in position 1, so anything other
  // than "course" is a group.
  const bool course = rest.at(1) == QLatin1String("course");
  const TAnswerOptions answers = TakeAnswerOptions(rest);
  // Each option and the core's argument it sets; without any, everything is copied.
  struct TOption {
    const char* flag;
    const char* argument;
    bool courseOnly;
  };
  // courseOnly marks flags that only a course accepts.
  static const TOption kOptions[] = {{"--concepts", "ConceptosCurso", true},
                                     {"--groups", "Grupos", true},
                                     {"--enrolments", "Matriculas", false},
                                     {"--enrolment-concepts", "ConceptosMatriculas", false},
                                     {"--group-concepts", "ConceptosGrupos", false}};
  QVariantMap arguments;
  bool any = false;
  for (const TOption& option : kOptions) {
    // removeAll counts a repeated flag once. Removing it also keeps RequireCount from seeing it as
    // an unknown option.
    const bool given = rest.removeAll(QString::fromLatin1(option.flag)) > 0;
    if (given && option.courseOnly && !course)
      Wrong(QStringLiteral("La opción %1 es solo para cursos").arg(QString::fromLatin1(option.flag)));
    any = any || given;
    // A group never gets the course-only keys. "duplicate group f.db 7 --enrolments" gives
    // Matriculas 1, ConceptosMatriculas 0, ConceptosGrupos 0 and Grupo 7.
    if (course || !option.courseOnly) arguments.insert(QString::fromLatin1(option.argument), given ? 1 : 0);
  }
  if (!any) {
    // With no flag, every key already inserted becomes 1: all five for a course, three for a
    // group.
    for (auto it = arguments.begin(); it != arguments.end(); ++it) it.value() = 1;
  }
  RequireCount(rest, 2);
  bool ok = false;
  const int key = rest.at(3).toInt(&ok);
  // Non-numeric text, zero and negative keys are all rejected, and the message quotes the text.
  if (!ok || key <= 0) Wrong(QStringLiteral("Clave no válida: «%1»").arg(rest.at(3)));
  arguments.insert(course ? QStringLiteral("Curso") : QStringLiteral("Grupo"), key);
  return RunProcessCore(rest.at(2),
                        course ? SchoolProcesses::kDuplicarCurso : SchoolProcesses::kDuplicarGrupo, arguments,
                        answers, out, err);
}

}  // namespace

// The full argument list, verb words included, goes to the handler. nullopt for any other pair of
// words tells the caller the line matches none of these forms.
std::optional<int> RunSchoolCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
  const QString verb = args.value(0);
  const QString what = args.value(1);
  if (verb == QLatin1String("settlements") && what == QLatin1String("run"))
    return Settlements(args, out, err);
  if (verb == QLatin1String("duplicate") &&
      (what == QLatin1String("course") || what == QLatin1String("group")))
    return Duplicate(args, out, err);
  return std::nullopt;
}

const TToolCommand kSettlementsCommand{
    "settlements",
    "  lumatool settlements run ARCHIVO (--from dd/mm/aaaa --to dd/mm/aaaa | --year AAAA --months M,M,...)\n"
    "           [--date dd/mm/aaaa] [--description TEXTO] [RESPUESTAS]\n",
    "Una liquidación del centro actual del periodo, o con una línea por cada mes dado; "
    "escribe la liquidación, sus líneas y su total.",
    ToolRun<RunSchoolCommand>};

const TToolCommand kDuplicateCommand{
    "duplicate",
    "  lumatool duplicate course|group ARCHIVO CLAVE [--concepts] [--groups] [--enrolments]\n"
    "           [--enrolment-concepts] [--group-concepts] [RESPUESTAS]\n",
    "Una copia del curso o del grupo con lo que nombran las opciones (todo si no se da "
    "ninguna; --concepts y --groups son del curso); escribe la clave nueva.",
    ToolRun<RunSchoolCommand>};
