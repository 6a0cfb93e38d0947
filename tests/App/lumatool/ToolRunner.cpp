/*
 * Starts the built lumatool as a child process and returns its exit status together with
 * everything it wrote to standard output and standard error, both decoded as UTF-8. It can also
 * kill a run at a random moment for the kill tests. RunLumatool and RunAndKill use the program in
 * BinDir(); the From variants use a program copied into a folder the test owns. Every run waits
 * for the child to start within 10 seconds, and RunLumatoolFrom then waits up to 60 seconds for it
 * to finish.
 */
#include "tests/App/lumatool/ToolRunner.h"

#include <unistd.h>
#include <QProcess>
#include <QRandomGenerator>

#include "tests/support/TempDir.h"

// Runs with empty standard input and no added environment.
ToolResult RunLumatool(const QStringList& args) { return RunLumatool(args, QByteArray()); }

ToolResult RunLumatool(const QStringList& args, const QByteArray& input, const QStringList& environment) {
  return RunLumatoolFrom(BinDir(), args, input, environment);
}

ToolResult RunLumatoolFrom(const QString& folder, const QStringList& args, const QByteArray& input,
                           const QStringList& environment) {
  QProcess p;
  QStringList env = QProcess::systemEnvironment();
  // Added entries are appended after the inherited environment.
  env << environment;
  p.setEnvironment(env);
  // No terminal: a password is never asked for on the test's own terminal.
  p.setChildProcessModifier([] { ::setsid(); });
  p.start(folder + QStringLiteral("/lumatool"), args);
  ToolResult r;
  if (!p.waitForStarted(10000)) {
    r.err = QStringLiteral("lumatool did not run: ") + p.errorString();
    return r;
  }
  // The input is written and the write channel closed, so the child reads exactly this input and
  // then end of file. With no input it sees end of file at once.
  p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(60000)) {
    r.err = QStringLiteral("lumatool did not run: ") + p.errorString();
    return r;
  }
  // A crash or a kill gives -1, which no normal exit code is mapped to here.
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

int KillRounds() {
  // The value is read as an integer; it is 0 when the variable is unset or not a number. For
  // example "3" gives 3 rounds, while "0", "-2" or "abc" give the default of 6.
  const int rounds = qEnvironmentVariableIntValue("LUMA_KILL_ROUNDS");
  return rounds > 0 ? rounds : 6;
}

int RunAndKill(const QStringList& args, qint64 longestMs) {
  return RunAndKillFrom(BinDir(), args, longestMs);
}

int RunAndKillFrom(const QString& folder, const QStringList& args, qint64 longestMs) {
  // bounded(n + 1) picks from 0 to n inclusive, so for longestMs 500 the kill comes between 0 and
  // 500 ms after start.
  const int moment = QRandomGenerator::global()->bounded(static_cast<int>(longestMs) + 1);
  QProcess run;
  run.start(folder + QStringLiteral("/lumatool"), args);
  // A program that fails to start reports -1, the same value as a run that ended by itself.
  if (!run.waitForStarted(10000)) return -1;
  // The process is watched until the moment comes; it is killed unless it ended.
  if (run.waitForFinished(moment)) return -1;
  run.kill();
  // Waits for the killed process to be reaped before returning.
  run.waitForFinished(10000);
  return moment;
}
