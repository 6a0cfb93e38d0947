#pragma once
// Spanish texts for the English error messages of the libraries underneath (the file
// system, Qt's JSON reader, SQLite), so that a message shown to a person is Spanish
// throughout. One table for the whole program.

#include <QString>

namespace SystemErrorText {

// The Spanish text of a library's message ("no such column: Nombre" →
// "no existe la columna «Nombre»"); a message not in the table is returned as it is.
QString Spanish(const QString& message);

// The Spanish text of the C library's error number (errno).
QString FromErrno(int errorNumber);

}  // namespace SystemErrorText
