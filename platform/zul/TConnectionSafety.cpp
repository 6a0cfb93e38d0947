#include "platform/zul/TConnectionSafety.h"

#include <sqlite3.h>
#include <QByteArray>

#include "platform/zul/TEngineRights.h"

int TConnectionSafety::Configure(sqlite3* db) {
  struct Setting {
    int option;
    int value;
  };
  static const Setting kSettings[] = {
      {SQLITE_DBCONFIG_DQS_DML, 0},
      {SQLITE_DBCONFIG_DQS_DDL, 0},
      {SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0},
      {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
      {SQLITE_DBCONFIG_DEFENSIVE, 1},
  };
  for (const Setting& setting : kSettings) {
    const int rc = sqlite3_db_config(db, setting.option, setting.value, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

bool TConnectionSafety::IsUnsafeFunction(const char* name) {
  if (!name) return false;
  // fts5() hands out the address of the engine's full-text interface; readfile,
  // writefile and edit are the shell's file functions, should a library ever bring them.
  static const char* const kUnsafe[] = {"fts3_tokenizer", "load_extension", "fts5",
                                        "readfile",       "writefile",      "edit"};
  for (const char* unsafe : kUnsafe) {
    if (sqlite3_stricmp(name, unsafe) == 0) return true;
  }
  return false;
}

bool TConnectionSafety::IsUnsafePragma(const char* name, const char* argument) {
  if (!name) return false;
  // The rollback journal with synchronous=FULL is what keeps a killed process or a
  // power cut from leaving half a transaction (WAL would also leave files beside the
  // company file that a copy of it misses); the temporary store holds the rights'
  // guards, which changing it drops. Reading these settings is harmless; a checkpoint
  // is an action.
  static const char* const kSettings[] = {"journal_mode", "synchronous",          "locking_mode",
                                          "temp_store",   "temp_store_directory", "wal_autocheckpoint"};
  if (sqlite3_stricmp(name, "wal_checkpoint") == 0) return true;
  if (!argument) return false;
  for (const char* setting : kSettings) {
    if (sqlite3_stricmp(name, setting) == 0) return true;
  }
  return false;
}

void TConnectionSafety::Install(sqlite3* db) {
  if (!db) return;
  m_lastDenial.clear();
  sqlite3_set_authorizer(db, &TConnectionSafety::Authorize, this);
}

int TConnectionSafety::Authorize(void* self, int action, const char* a1, const char* a2, const char* dbName,
                                 const char* /*trigger*/) {
  auto* safety = static_cast<TConnectionSafety*>(self);
  if (action == SQLITE_FUNCTION && IsUnsafeFunction(a2)) {
    safety->m_lastDenial =
        QStringLiteral("No se permite usar la función «%1» en la base de datos").arg(QString::fromUtf8(a2));
    return SQLITE_DENY;
  }
  if (action == SQLITE_PRAGMA && IsUnsafePragma(a1, a2)) {
    safety->m_lastDenial =
        QStringLiteral(
            "No se permite «PRAGMA %1»: cambiaría cómo protege la base de datos sus datos ante un "
            "cierre inesperado o un corte de luz")
            .arg(QString::fromUtf8(a1));
    return SQLITE_DENY;
  }
  if (!safety->m_rights) return SQLITE_OK;
  const int verdict = safety->m_rights->Authorize(action, a1, a2, dbName);
  if (verdict != SQLITE_OK) safety->m_lastDenial = safety->m_rights->LastDenial();
  return verdict;
}
