#pragma once
// lumatool's backup commands:
//   backup create ARCHIVE FILE... [--part-size BYTES] [--level 0|1|2|3] [--description TEXT]
//       archives the files under their own names (a company database as a consistent
//       copy) and prints each part written; regular files only, never into one of them;
//       an old archive is replaced only by a whole new one
//   backup list ARCHIVE          the header and one line per entry
//   backup extract ARCHIVE FOLDER   every entry into FOLDER, never through a link
//   backup restore ARCHIVE [--program FOLDER]   as the restore window: databases become
//       new files and entries of the program's database list once checked
// Questions (a file that exists) are answered by --yes, --no or --answers.

#include <QStringList>
#include <QTextStream>
#include <optional>

#include "apps/lumatool/ToolCommand.h"

std::optional<int> RunBackupCommand(const QStringList& args, QTextStream& out, QTextStream& err);

// lumatool's verb "backup": usage, help and runner (ToolCommands.cpp lists them).
extern const TToolCommand kBackupCommand;
