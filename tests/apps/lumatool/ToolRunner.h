#pragma once
// Runs the built lumatool as a person would, and collects what it says.

#include <QString>
#include <QStringList>
#include <functional>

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
// The same killed at `momentMs`: the moment, or -1 when it ended by itself first.
int RunAndKillAt(const QStringList& args, int momentMs);
// Both: the program copied in `folder`, killed at `momentMs`.
int RunAndKillAtFrom(const QString& folder, const QStringList& args, int momentMs);
// The same killed the moment `appeared` holds (looked at every 0.2 ms), or after
// `longestMs`: the moment in ms, or -1 when it ended by itself first.
int RunAndKillWhen(const QStringList& args, const std::function<bool()>& appeared, qint64 longestMs);
