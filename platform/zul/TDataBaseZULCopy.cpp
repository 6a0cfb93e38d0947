// The database object's consistent copy of its file (the backup's snapshot).

#include <sqlite3.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "platform/zul/TDataBaseZUL.h"

namespace {

// Removes a copy that failed, with the journal its connection may have left.
void RemoveCopy(const QString& fileName) {
  QFile::remove(fileName + QStringLiteral("-journal"));
  QFile::remove(fileName);
}

}  // namespace

void TDataBaseZUL::CopyTo(const QString& fileName) {
  RequireOpen();
  if (EngineInTransaction()) {
    throw EDatabaseError(
        QStringLiteral("No se puede copiar la base de datos «%1» mientras tiene una transacción abierta")
            .arg(m_fileName));
  }
  if (QFileInfo::exists(fileName) || QFileInfo(fileName).isSymLink())
    throw EDatabaseError(QStringLiteral("Ya existe el archivo «%1»: la copia no lo sustituye").arg(fileName));
  TDataBaseZUL copy;
  copy.Create(fileName);
  try {
    sqlite3_backup* backup = sqlite3_backup_init(copy.m_db, "main", m_db, "main");
    if (!backup) copy.RaiseError(sqlite3_extended_errcode(copy.m_db));
    // The whole file in one step, under one read transaction. Another program's
    // commit in progress is waited for as long as a statement would wait.
    QElapsedTimer waited;
    waited.start();
    int rc = SQLITE_OK;
    for (;;) {
      rc = sqlite3_backup_step(backup, -1);
      const bool busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
      if (rc != SQLITE_OK && !busy) break;
      if (busy && waited.elapsed() >= m_busyTimeout) break;
      if (busy) sqlite3_sleep(50);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) copy.RaiseError(rc);
    copy.Close();
  } catch (...) {
    copy.Close();
    RemoveCopy(fileName);
    throw;
  }
}
