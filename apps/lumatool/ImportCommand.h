#pragma once
// lumatool import sources|students: the tables of an import file with their
// columns, and students imported from one of them into the current centre.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

// Runs "import sources FILE" or "import students DB SOURCE [--table NAME]
// [--map FIELD=COLUMN|FIELD==VALUE]... [--rows all|N,M-K] [--yes | --no]"; nullopt when
// the command is another. FIELD is a student field (CodigoT01) or its default column
// name (Codigo); rows are numbered from 1, the header apart.
std::optional<int> RunImportCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "import": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kImportCommand;
