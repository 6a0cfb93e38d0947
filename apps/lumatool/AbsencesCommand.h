#pragma once
// lumatool absences add|delete: an enrolment's absences of a day, through the
// attendance window's cores (the overlap check, the question before deleting).

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// nullopt when the verb is none of these.
std::optional<int> RunAbsencesCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "absences": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kAbsencesCommand;
