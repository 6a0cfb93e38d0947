#pragma once
// The condition that restricts a statement of the invoice run to the selected
// students: the keys written in the statement for fewer than 100 of them, else read
// from a key table of the connection (a long IN list is slow to build and to run).

#include <QString>

#include "domain/dispatch/GridKeys.h"

class TDataBaseZUL;

namespace StudentSelection {

// Fewer than this many keys go into the statement itself.
inline constexpr int kInListLimit = 100;

// " AND (field IN (...))"; empty for no keys. Statements read at the same time use
// key tables of different names.
QString Clause(TDataBaseZUL& db, const QString& field, const TArrayOfInteger& students,
               const QString& table = QStringLiteral("TMPAlumnosFacturar"));
// The same condition over another field, the key table filled already by Clause
// with the same students.
QString FilledClause(const QString& field, const TArrayOfInteger& students,
                     const QString& table = QStringLiteral("TMPAlumnosFacturar"));

}  // namespace StudentSelection
