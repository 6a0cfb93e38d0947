/*
 * Copies a database into a temporary folder with SQLite's online backup, so the copy is consistent
 * even while the original is in use. The copy keeps the original's file name, and every failure
 * throws with the database's path.
 */
#include "App/CodiComu/backup/DatabaseSnapshot.h"

#include <sqlite3.h>
#include <QFileInfo>

#include "App/CodiComu/backup/ZipValues.h"
#include "platform/core/SystemErrorText.h"

namespace {

struct TConnection {
  sqlite3* db = nullptr;
  // Closes on every exit, including each throw below; closing a null handle does nothing.
  ~TConnection() { sqlite3_close(db); }
};

[[noreturn]] void Fail(const QString& database, const char* error) {
  throw EKorvaneZip(QStringLiteral("No se puede copiar la base de datos %1: %2")
                        .arg(database, SystemErrorText::Spanish(QString::fromUtf8(error))));
}

}  // namespace

TDatabaseSnapshot::TDatabaseSnapshot(const QString& database) {
  if (!QFileInfo(database).isFile())
    throw EKorvaneZip(QStringLiteral("No se encuentra el archivo:\n") + database);
  if (!m_dir.isValid()) Fail(database, "no se puede crear la carpeta temporal");
  m_path = m_dir.filePath(QFileInfo(database).fileName());
  TConnection source, copy;
  if (sqlite3_open_v2(database.toUtf8().constData(), &source.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    Fail(database, sqlite3_errmsg(source.db));
  if (sqlite3_open_v2(m_path.toUtf8().constData(), &copy.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK)
    Fail(database, sqlite3_errmsg(copy.db));
  sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source.db, "main");
  if (!backup) Fail(database, sqlite3_errmsg(copy.db));
  int status;
  do {
    // A step of -1 copies all remaining pages at once; while the source is busy or locked, the
    // step is retried every 50 ms.
    status = sqlite3_backup_step(backup, -1);
    if (status == SQLITE_BUSY || status == SQLITE_LOCKED) sqlite3_sleep(50);
  } while (status == SQLITE_OK || status == SQLITE_BUSY || status == SQLITE_LOCKED);
  sqlite3_backup_finish(backup);
  if (status != SQLITE_DONE) Fail(database, sqlite3_errstr(status));
}
