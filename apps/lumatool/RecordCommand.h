#pragma once
// lumatool record: one record of a table shown field by field (show), or added,
// changed, deleted, activated or deactivated through the table's data form.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "record VERB FILE TABLE ..."; nullopt when `args` is not a record command. A
// malformed record command raises TToolUsageError.
std::optional<int> RunRecordCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "record": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kRecordCommand;
