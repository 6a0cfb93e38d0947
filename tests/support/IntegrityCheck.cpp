/*
 * Runs the engine's integrity check on the given connection and returns the text of its first row,
 * or an empty string when the statement yields no row.
 */
#include "tests/support/IntegrityCheck.h"

#include "platform/zul/TPreparedStatement.h"

QString IntegrityCheck(TDataBaseZUL& db) {
  TPreparedStatement check(db, SqliteStatement{QStringLiteral("PRAGMA integrity_check"), {}});
  return check.Step() ? check.ColumnText(0) : QString();
}
