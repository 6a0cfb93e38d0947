#pragma once
// lumatool demo: a new company database holding the demo school, for trying the
// program or showing it.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "demo FILE [--students N]"; nullopt when `args` is not a demo command. A
// malformed one raises TToolUsageError.
std::optional<int> RunDemoCommand(const QStringList& args, QTextStream& out);

// lumatool's verb "demo": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kDemoCommand;
