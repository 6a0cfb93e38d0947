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
  if (!safety->m_rights) return SQLITE_OK;
  const int verdict = safety->m_rights->Authorize(action, a1, a2, dbName);
  if (verdict != SQLITE_OK) safety->m_lastDenial = safety->m_rights->LastDenial();
  return verdict;
}
