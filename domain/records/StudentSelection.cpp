/*
 * Builds the student filter for invoice-run statements, either as an inline IN list or as a
 * subquery on a key table, chosen by the number of keys. Clause fills the table for long lists,
 * then hands off to FilledClause.
 */
#include "domain/records/StudentSelection.h"

#include "platform/zul/TDataBaseZUL.h"

namespace StudentSelection {

QString Clause(TDataBaseZUL& db, const QString& field, const TArrayOfInteger& students,
               const QString& table) {
  // Example: 99 keys are written inline, while 100 keys fill the table and are read back by
  // subquery.
  if (students.size() >= kInListLimit) db.FillKeyTable(table, students);
  return FilledClause(field, students, table);
}

QString FilledClause(const QString& field, const TArrayOfInteger& students, const QString& table) {
  if (students.isEmpty()) return QString();
  if (students.size() < kInListLimit)
    return QStringLiteral(" AND (") + field + QStringLiteral(" IN (") + IDsATexto(students) +
           QStringLiteral("))");
  return QStringLiteral(" AND (") + field + QStringLiteral(" IN (SELECT IDClave FROM ") + table +
         QStringLiteral("))");
}

}  // namespace StudentSelection
