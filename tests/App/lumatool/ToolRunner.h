#pragma once
// Runs the built lumatool as a person would, and collects what it says.

#include <QString>
#include <QStringList>

struct ToolResult {
  int status = -1;
  QString out;
  QString err;
};

ToolResult RunLumatool(const QStringList& args);
// The same with `input` on standard input and `environment` ("NAME=value") added.
ToolResult RunLumatool(const QStringList& args, const QByteArray& input, const QStringList& environment = {});
// The same with the program copied in `folder` (a program folder of the test's own,
// whose resource file the test may change).
ToolResult RunLumatoolFrom(const QString& folder, const QStringList& args, const QByteArray& input = {},
                           const QStringList& environment = {});

// Kill tests: how many kills to make (LUMA_KILL_ROUNDS, else 6), and one run of
// lumatool with `args` killed (SIGKILL) at a random moment up to `longestMs`: the
// moment in ms, or -1 when it ended by itself first.
int KillRounds();
int RunAndKill(const QStringList& args, qint64 longestMs);
// The same with the program copied in `folder`.
int RunAndKillFrom(const QString& folder, const QStringList& args, qint64 longestMs);
