/*
 * Runs one process core, found by name, against a company file: opens a session, loads the stored
 * current centre, and hands the core the database, the arguments and a reporter writing each line
 * to out.
 */
#include "App/lumatool/CoreCommand.h"

#include "App/lumatool/RunSession.h"
#include "rules/ProcessCores.h"

int RunProcessCore(const QString& company, const QString& core, const QVariantMap& arguments,
                   const TAnswerOptions& answers, QTextStream& out, QTextStream& err) {
  return RunAnswering(answers, out, err, [&] {
    TRunSession session(company);
    session.LoadCurrentCentre();
    TProcessRun run;
    run.db = &session.DataBase();
    run.arguments = arguments;
    run.report = [&out](const QStringList& lines) {
      for (const QString& line : lines) out << line << '\n';
    };
    ProcessCores::Find(core)->body(run);
  });
}
