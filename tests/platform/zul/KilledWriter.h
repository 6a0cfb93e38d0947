#pragma once
// A writer killed in the middle of a transaction after the engine had already
// written changed pages into the file itself: only the journal it leaves behind
// can undo them.

#include <QString>

class TDataBaseZUL;

namespace KilledWriter {

// A database with one table T (id, n, txt) of `rows` rows, n = id.
void MakeDatabase(const QString& path, int rows);
// Runs `sql` inside a transaction in a child process and kills the child (SIGKILL)
// as soon as it reports the statement done. "" when so; otherwise what went wrong.
QString RunAndKill(const QString& path, const char* sql);
// "rows=<count> sum=<sum of n> check=<integrity check>" of T, read through `db`.
QString Contents(TDataBaseZUL& db);
// The expected contents of an untouched database of MakeDatabase.
QString Untouched(int rows);

}  // namespace KilledWriter
