#pragma once
// lumatool's update check:
//   update check [--service|--url URL] [--force]
// asks the update service as the program's check does (the application's registry key,
// at most six redirections) and prints the files that need updating, or that the copy
// is up to date; the service's error goes to the error stream with status 1. Values the
// registry key lacks (the desktop never started in this home) are the tool's own: the
// build of the programs and the date of the application file.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

std::optional<int> RunUpdateCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "update": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kUpdateCommand;
