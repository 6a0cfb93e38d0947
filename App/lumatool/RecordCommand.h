#pragma once
// lumatool record show: one record of a table found by its key, field by field.

#include <QStringList>
#include <QTextStream>
#include <optional>

// Runs "record show FILE TABLE KEY"; nullopt when `args` is not a record command. A
// malformed record command raises TToolUsageError.
std::optional<int> RunRecordCommand(const QStringList& args, QTextStream& out);
