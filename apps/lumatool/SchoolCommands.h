#pragma once
// lumatool settlements run and lumatool duplicate course|group: the settlements and
// duplication windows' cores from the command line, for the current centre.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// nullopt when the verb is none of these.
std::optional<int> RunSchoolCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verbs "settlements", "duplicate": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kSettlementsCommand;
extern const TToolCommand kDuplicateCommand;
