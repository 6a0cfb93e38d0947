#pragma once
// lumatool settlements run and lumatool duplicate course|group: the settlements and
// duplication windows' cores from the command line, for the current centre.

#include <QStringList>
#include <QTextStream>
#include <optional>

// nullopt when the verb is none of these.
std::optional<int> RunSchoolCommand(const QStringList& args, QTextStream& out, QTextStream& err);
