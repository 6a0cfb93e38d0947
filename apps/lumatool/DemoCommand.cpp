/*
 * Builds a new company file and fills it with the demo school. The arguments are checked first.
 * The file is then created from the master file, opened in a session and filled, and the counts
 * are printed. On any failure the new file is removed before the exception goes on.
 */
#include "apps/lumatool/DemoCommand.h"

#include <QFile>

#include "apps/lumatool/CompanyFile.h"
#include "apps/lumatool/RunSession.h"
#include "apps/lumatool/ToolArguments.h"
#include "apps/lumatool/ToolCommands.h"
#include "domain/demo/DemoSchool.h"

std::optional<int> RunDemoCommand(const QStringList& args, QTextStream& out) {
  if (args.value(0) != QLatin1String("demo")) return std::nullopt;
  QStringList rest = args;
  // Once --students and its value are taken out, `rest` must be exactly the verb and the file;
  // e.g. "demo x.db --students 10" leaves ["demo", "x.db"].
  const QString students = TakeValue(rest, QStringLiteral("--students"));
  if (rest.size() != 2 || rest.at(1).isEmpty())
    throw TToolUsageError{QString::fromUtf8("Indique el archivo de la base de datos de demostración")};
  TDemoOptions options;
  if (!students.isEmpty()) {
    bool ok = false;
    options.students = students.toInt(&ok);
    // An empty --students keeps the default count in TDemoOptions; a given one must parse as an
    // int and lie in the inclusive range kMinStudents..kMaxStudents.
    if (!ok || options.students < DemoSchool::kMinStudents || options.students > DemoSchool::kMaxStudents) {
      throw TToolUsageError{QString::fromUtf8("Valor no válido para --students: «%1» (de %2 a %3)")
                                .arg(students)
                                .arg(DemoSchool::kMinStudents)
                                .arg(DemoSchool::kMaxStudents)};
    }
  }
  const QString file = rest.at(1);
  CreateCompanyFile(MasterFilePath(), file);
  try {
    TRunSession session(file);
    const TDemoSummary summary = DemoSchool::Fill(session.DataBase(), options);
    out << file << '\n' << DemoSchool::SummaryText(summary) << '\n';
  } catch (...) {
    // The file was made for the demo alone: no half demo is left behind.
    QFile::remove(file);
    // Rethrown so the caller still reports the error that stopped the fill.
    throw;
  }
  return 0;
}

const TToolCommand kDemoCommand{
    "demo", "  lumatool demo ARCHIVO [--students N]\n",
    "Una base de datos de empresa nueva con una escuela de demostración (40 alumnos por "
    "omisión, de 2 a 5000): dos centros, cursos, grupos con horario, profesores, alumnos con "
    "cuenta y mandato, tres meses facturados y cobrados, una remesa y una devolución; siempre "
    "la misma; escribe el archivo y los recuentos.",
    ToolRun<RunDemoCommand>};
