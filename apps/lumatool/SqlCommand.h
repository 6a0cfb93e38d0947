#pragma once
// lumatool sql: one statement of the program's dialect on a company file, optionally
// under the rights of one of its users.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "sql [--user NAME] FILE (STATEMENT | --file SQLFILE | -)"; nullopt when the
// arguments are not a sql command line.
std::optional<int> RunSqlCommand(const QStringList& args, QTextStream& in, QTextStream& out);

// The environment variable that may hold the password of --user.
inline constexpr const char* kPasswordVariable = "LUMATOOL_PASSWORD";

// lumatool's verb "sql": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kSqlCommand;
