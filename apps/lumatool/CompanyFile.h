#pragma once
// Company files as the command line meets them: opened only when they are one of
// ours, created only as a whole copy of the empty master.

#include <QString>

class TDataBaseZUL;
struct TEdition;

// Opens `file`; raises a Spanish error, without writing to the file, when it is
// missing, empty, not a database or a database of another kind.
void OpenCompanyFile(TDataBaseZUL& db, const QString& file, bool readOnly);

// Raises a Spanish error (and closes `db`) when the open file is not a company database.
void RequireCompanyTables(TDataBaseZUL& db, const QString& file);

// The master of the current version beside the program (of the edition, the full one
// by default).
QString MasterFilePath(const TEdition& edition);
QString MasterFilePath();
// Copies the master to `file`. Never over an existing file or a link, never a half
// copy under the final name, and only a master that opens as a company database.
void CreateCompanyFile(const QString& master, const QString& file);
