#pragma once
// lumatool centre-data delete: the mass deletion of the current centre's data, with
// the window's locking and questions.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "centre-data delete DB --what KIND,KIND... [--yes | --no | --answers ...]"; nullopt
// when the command is another. The kinds are named as MassDeletionKinds names them
// ("cursos", "incidencias-alumnos", ...); the kinds they lock are deleted with them.
// Prints the summary lines of the kinds deleted.
std::optional<int> RunCentreDataCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "centre-data": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kCentreDataCommand;
