#pragma once
// lumatool run: a registered procedure or a process core run headless on a company
// file, as the program would run it, with the command line in place of the person.

#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "run FILE NAME [ARG=VALUE...] [--yes | --no | --answers LIST]"; nullopt when
// `args` is not a run command. A malformed run command raises TToolUsageError.
std::optional<int> RunRunCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// A value as a person types it in a form: "12" an integer, "1.234" and "-7" too,
// "3,25" a number, "11/03/2024" (with "hh:mm" or not) a date, "9:30" a time, an
// empty text nothing; any other text stays text.
QVariant ValueAsTyped(const QString& text);

// lumatool's verb "run": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kRunCommand;
