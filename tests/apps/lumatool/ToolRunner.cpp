/*
 * Starts the built lumatool as a child process from a program folder, BinDir() by default, and
 * either waits for it, returning the exit status with standard output and error read as UTF-8, or
 * kills it with SIGKILL at a given moment, a random one, or once a condition holds.
 */
#include "tests/apps/lumatool/ToolRunner.h"

#include <unistd.h>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>

#include "tests/support/TempDir.h"

ToolResult RunLumatool(const QStringList& args) { return RunLumatool(args, QByteArray()); }

ToolResult RunLumatool(const QStringList& args, const QByteArray& input, const QStringList& environment) {
  return RunLumatoolFrom(BinDir(), args, input, environment);
}

ToolResult RunLumatoolFrom(const QString& folder, const QStringList& args, const QByteArray& input,
                           const QStringList& environment) {
  QProcess p;
  QStringList env = QProcess::systemEnvironment();
  env << environment;
  p.setEnvironment(env);
  // No terminal: a password is never asked for on the test's own terminal.
  p.setChildProcessModifier([] { ::setsid(); });
  p.start(folder + QStringLiteral("/lumatool"), args);
  ToolResult r;
  // After a failed start or a run longer than 60 s, status stays -1 and err says why, with no
  // output collected.
  if (!p.waitForStarted(10000)) {
    r.err = QStringLiteral("lumatool did not run: ") + p.errorString();
    return r;
  }
  p.write(input);
  // Closing the channel gives the tool end of input, so with empty `input` a read of standard
  // input returns at once instead of waiting.
  p.closeWriteChannel();
  if (!p.waitForFinished(60000)) {
    r.err = QStringLiteral("lumatool did not run: ") + p.errorString();
    return r;
  }
  // A crash or a kill gives -1 instead of an exit code.
  r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

int KillRounds() {
  // An unset or non-numeric variable reads as 0, so it falls back to 6.
  const int rounds = qEnvironmentVariableIntValue("LUMA_KILL_ROUNDS");
  return rounds > 0 ? rounds : 6;
}

int RunAndKill(const QStringList& args, qint64 longestMs) {
  return RunAndKillFrom(BinDir(), args, longestMs);
}

int RunAndKillFrom(const QString& folder, const QStringList& args, qint64 longestMs) {
  // bounded(n + 1) picks a moment from 0 to longestMs inclusive.
  return RunAndKillAtFrom(folder, args, QRandomGenerator::global()->bounded(static_cast<int>(longestMs) + 1));
}

int RunAndKillAt(const QStringList& args, int moment) { return RunAndKillAtFrom(BinDir(), args, moment); }

int RunAndKillAtFrom(const QString& folder, const QStringList& args, int moment) {
  QProcess run;
  run.start(folder + QStringLiteral("/lumatool"), args);
  if (!run.waitForStarted(10000)) return -1;
  // The process is watched until the moment comes; it is killed unless it ended.
  if (run.waitForFinished(moment)) return -1;
  run.kill();
  run.waitForFinished(10000);
  return moment;
}

int RunAndKillWhen(const QStringList& args, const std::function<bool()>& appeared, qint64 longestMs) {
  QProcess run;
  run.start(BinDir() + QStringLiteral("/lumatool"), args);
  if (!run.waitForStarted(10000)) return -1;
  QElapsedTimer clock;
  clock.start();
  // Polls without blocking every 200 microseconds and returns the elapsed milliseconds at the
  // kill, not the limit.
  while (!run.waitForFinished(0)) {
    if (appeared() || clock.elapsed() > longestMs) {
      run.kill();
      run.waitForFinished(10000);
      return static_cast<int>(clock.elapsed());
    }
    ::usleep(200);
  }
  return -1;
}
