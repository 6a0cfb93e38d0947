#pragma once
// lumatool sepa debit|list|save|cancel|delete|returns: direct-debit remittances of a
// company file and the bank's returns, the questions answered by the command line.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// nullopt when the verb is none of these.
std::optional<int> RunSepaCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "sepa": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kSepaCommand;
