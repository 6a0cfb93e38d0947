/*
 * Runs one named process core against a company file inside RunAnswering, which applies the
 * command line's answers. The session loads the stored current centre before the core is looked
 * up. Each report line the core produces goes straight to the output stream.
 */
#include "apps/lumatool/CoreCommand.h"

#include "apps/lumatool/RunSession.h"
#include "domain/dispatch/ProcessCores.h"
#include "platform/core/Exceptions.h"

int RunProcessCore(const QString& company, const QString& core, const QVariantMap& arguments,
                   const TAnswerOptions& answers, QTextStream& out, QTextStream& err) {
  return RunAnswering(answers, out, err, [&] {
    TRunSession session(company);
    session.LoadCurrentCentre();
    TProcessRun run;
    // The run only borrows the session's database, so the session must stay alive until
    // `process->body` returns, which it does inside this lambda.
    run.db = &session.DataBase();
    run.arguments = arguments;
    run.report = [&out](const QStringList& lines) {
      for (const QString& line : lines) out << line << '\n';
    };
    const TProcessCore* process = ProcessCores::Find(core);
    // The lite edition's files have no report cards, attendance or settlements.
    if (process == nullptr)
      throw Exception(QStringLiteral("Esta edición del programa no tiene el proceso «%1»").arg(core));
    process->body(run);
  });
}
