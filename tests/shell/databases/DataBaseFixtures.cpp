/*
 * Builds the small SQLite files that the database tests read. MakeFile replaces a file and runs a
 * script in it, RunSql runs a script in an existing file, and Column reads back the first column
 * of a query. The three row builders only return SQL text, which callers concatenate into one
 * script for MakeFile or RunSql. Every text value is quoted through Quote.
 */
#include "tests/shell/databases/DataBaseFixtures.h"

#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "shell/databases/DataBaseCatalog.h"

namespace DataBaseFixtures {

namespace {

// Doubles each single quote and wraps the result in quotes; for example, O'Neil becomes 'O''Neil'.
QString Quote(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

// The file is removed first so Create starts fresh. An empty script is skipped; any other script
// runs inside one BEGIN/COMMIT.
void MakeFile(const QString& path, const QString& sql) {
  QFile::remove(path);
  TDataBaseZUL db;
  db.Create(path);
  // A file with no table at all would be an empty file on disk.
  db.ExecuteNativeSQL(QStringLiteral("PRAGMA user_version = 1"));
  if (!sql.isEmpty()) db.ExecuteNativeSQL(QStringLiteral("BEGIN; ") + sql + QStringLiteral("; COMMIT;"));
}

void RunSql(const QString& path, const QString& sql) {
  TDataBaseZUL db;
  db.Open(path);
  db.ExecuteNativeSQL(sql);
}

QStringList Column(const QString& path, const QString& sql) {
  TDataBaseZUL db;
  db.Open(path, TOpenMode::ReadOnly);
  QStringList values;
  // value(0) yields an empty string for a row without columns instead of failing.
  for (const QStringList& row : DataBaseCatalog::Rows(db, sql)) values << row.value(0);
  return values;
}

QString VersionRow(const QString& program, int version, const QString& master) {
  return QStringLiteral(
             "CREATE TABLE TZULVersionInfo (NombreAplicacion VARCHAR(255), NumeroVersion INTEGER, "
             "MasterFileName "
             "VARCHAR(255)); INSERT INTO TZULVersionInfo VALUES (%1, %2, %3);")
      .arg(Quote(program))
      .arg(version)
      .arg(Quote(master));
}

// IF NOT EXISTS lets several ImportRow texts be joined in one script, each adding a row to the
// same table.
QString ImportRow(const QString& program, int version, const QString& fileName, const QString& prefix) {
  return QStringLiteral(
             "CREATE TABLE IF NOT EXISTS TZULImportVersions (NombreAplicacion VARCHAR(255), NumeroVersion "
             "INTEGER, "
             "NombreArchivo VARCHAR(255), PrefijoConsultas VARCHAR(255)); "
             "INSERT INTO TZULImportVersions VALUES (%1, %2, %3, %4);")
      .arg(Quote(program))
      .arg(version)
      .arg(Quote(fileName), Quote(prefix));
}

QString ImportQuery(const QString& name, const QString& statement) {
  return QStringLiteral(
             "CREATE TABLE IF NOT EXISTS TZULImportQueries (Nombre VARCHAR(255), Sentencia LONGTEXT); "
             "INSERT INTO TZULImportQueries VALUES (%1, %2);")
      .arg(Quote(name), Quote(statement));
}

}  // namespace DataBaseFixtures
