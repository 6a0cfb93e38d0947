/*
 * Builds company database files and brings their schema up to date. WriteMasterFile creates a file
 * under a temporary name, runs CreateSchema and WriteVersionInfo, and optionally writes
 * MasterRows, each in its own transaction. It then renames the file into place.
 * EnsureSchemaIndexes works separately on a connected database: it makes madeOnConnect tables and
 * missing indexes, and logs failures instead of raising them.
 */
#include "schema/MasterDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/zul/FieldType.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TTransaction.h"
#include "schema/MasterRows.h"
#include "schema/SchemaDefinition.h"

void CreateSchema(TDataBaseZUL& db) {
  // Commit is reached only when every DDL statement succeeded; an exception leaves the transaction
  // uncommitted.
  TTransaction transaction(db);
  for (const QString& statement : SchemaDefinition::DdlStatements()) db.ExecuteNativeSQL(statement);
  transaction.Commit();
}

int EnsureSchemaIndexes(TDataBaseZUL& db) {
  if (!db.IsOpen() || db.IsReadOnly()) return 0;
  int attempted = 0;
  for (const TableDef& table : SchemaDefinition::Tables()) {
    // Tables without madeOnConnect are never created here, only indexed below; IF NOT EXISTS
    // leaves an existing table untouched.
    if (!table.madeOnConnect) continue;
    try {
      db.ExecuteNativeSQL(SchemaDefinition::CreateMissingTableStatement(table));
    } catch (const Exception& e) {
      qWarning("%s: %s", qUtf8Printable(table.name), e.what());
    }
  }
  for (const TableDef& table : SchemaDefinition::Tables()) {
    for (const QString& statement : SchemaDefinition::CreateIndexStatements(table)) {
      ++attempted;
      // Each on its own: one that exists takes no lock, and a failed one leaves the
      // others made.
      try {
        db.ExecuteNativeSQL(statement);
      } catch (const Exception& e) {
        qWarning("%s: %s", qUtf8Printable(statement), e.what());
      }
    }
  }
  // The count includes indexes that already existed or failed, because each statement is counted
  // before it runs.
  return attempted;
}

void WriteVersionInfo(TDataBaseZUL& db, const DatabaseVersion& version) {
  const QString insert =
      QStringLiteral(
          "INSERT INTO TZULVersionInfo (NombreAplicacion, NumeroVersion, MasterFileName) VALUES (%1, %2, %3)")
          .arg(db.ConvertToSqlString(TFieldType::ftString, version.appName),
               db.ConvertToSqlString(TFieldType::ftInteger, version.version),
               db.ConvertToSqlString(TFieldType::ftString, version.masterBaseName));
  TTransaction transaction(db);
  // Deleting first makes a rerun replace the row rather than add one.
  db.ExecuteSQL(QStringLiteral("DELETE FROM TZULVersionInfo"));
  db.ExecuteSQL(insert);
  transaction.Commit();
}

namespace {

void RemoveFile(const QString& path) {
  if (QFileInfo::exists(path) && !QFile::remove(path)) {
    throw EFileError(QStringLiteral("No se puede eliminar el archivo «%1»").arg(path));
  }
}

}  // namespace

void WriteMasterFile(const QString& path, const DatabaseVersion& version, bool referenceRows) {
  const QFileInfo target(path);
  if (!QDir().mkpath(target.absolutePath())) {
    throw EFileError(QStringLiteral("No se puede crear la carpeta «%1»").arg(target.absolutePath()));
  }
  const QString temporary = target.absoluteFilePath() + QStringLiteral(".tmp");
  // The target and any leftover temporary file are both cleared, so Create always starts a new
  // file.
  RemoveFile(path);
  RemoveFile(temporary);
  try {
    TDataBaseZUL db;
    db.Create(temporary);
    CreateSchema(db);
    WriteVersionInfo(db, version);
    if (referenceRows) MasterRows::Write(db);
    db.Close();
  } catch (...) {
    // Any failure while building discards the temporary file and rethrows the same exception; path
    // was already removed above, so nothing is left there.
    QFile::remove(temporary);
    throw;
  }
  if (!QFile::rename(temporary, path)) {
    QFile::remove(temporary);
    throw EFileError(QStringLiteral("No se puede renombrar «%1» como «%2»").arg(temporary, path));
  }
}
