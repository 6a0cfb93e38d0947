/*
 * Runs native statements and reads the catalogue on a database object. Statement packs the SQL
 * with each argument appended as a parameter in order; Rows and Execute prepare that through
 * TPreparedStatement, and the table and column checks compare names without regard to case.
 */
#include "shell/databases/DataBaseCatalog.h"

#include "platform/zul/TPreparedStatement.h"

namespace DataBaseCatalog {

namespace {

SqliteStatement Statement(const QString& sql, const QStringList& args) {
  SqliteStatement statement{sql, {}};
  for (const QString& arg : args) statement.params.append(arg);
  return statement;
}

}  // namespace

// The column count is read once before stepping, and each row takes every column as text until
// Step returns false; a query with no rows gives an empty vector.
std::vector<QStringList> Rows(TDataBaseZUL& db, const QString& sql, const QStringList& args) {
  TPreparedStatement statement(db, Statement(sql, args));
  std::vector<QStringList> rows;
  const int columns = statement.ColumnCount();
  while (statement.Step()) {
    QStringList row;
    for (int c = 0; c < columns; ++c) row.append(statement.ColumnText(c));
    rows.push_back(row);
  }
  return rows;
}

void Execute(TDataBaseZUL& db, const QString& sql, const QStringList& args) {
  TPreparedStatement(db, Statement(sql, args)).Run();
}

QStringList ObjectNames(TDataBaseZUL& db, TSchemaObject kind) { return db.ObjectNames(kind); }

QStringList TableNames(TDataBaseZUL& db) { return db.ObjectNames(TSchemaObject::Table); }

bool HasTable(TDataBaseZUL& db, const QString& table) {
  return TableNames(db).contains(table, Qt::CaseInsensitive);
}

bool HasColumn(TDataBaseZUL& db, const QString& table, const QString& column) {
  for (const TTableColumn& c : db.TableColumns(table)) {
    if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Each inner double quote is doubled before wrapping, so a"b becomes "a""b".
QString QuoteName(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace DataBaseCatalog
