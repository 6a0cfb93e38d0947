#pragma once
// lumatool centre: the current centre of a company file, shown or chosen as the
// program's centre label does.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "centre FILE [CODE]"; nullopt when `args` is not a centre command. A malformed
// centre command raises TToolUsageError.
std::optional<int> RunCentreCommand(const QStringList& args, QTextStream& out);

// lumatool's verb "centre": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kCentreCommand;
