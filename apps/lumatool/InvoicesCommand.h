#pragma once
// lumatool invoices: work on the invoices of a company file.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "invoices recalc FILE KEY..." and "invoices run ..." (InvoiceRunCommand.h); nullopt when `args` is not
// an invoices command. A malformed invoices command raises TToolUsageError.
std::optional<int> RunInvoicesCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "invoices": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kInvoicesCommand;
