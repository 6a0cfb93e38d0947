#pragma once
// lumatool options: the invoicing and receipt options of a company file (the
// application parameters of the options window), listed, shown or set one at a time.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "options FILE [NAME [VALUE]]"; nullopt when `args` is not an options command.
// A malformed options command raises TToolUsageError.
std::optional<int> RunOptionsCommand(const QStringList& args, QTextStream& out);

// lumatool's verb "options": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kOptionsCommand;
