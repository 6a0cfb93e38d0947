#include "platform/zul/TConnectionSafety.h"

#include <sqlite3.h>
#include <QByteArray>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TEngineRights.h"
#include "platform/zul/dialect/JetTranslator.h"

namespace {

// Pragmas that act even without a value.
bool IsActingPragma(const char* name) {
  static const char* const kActing[] = {"optimize", "wal_checkpoint", "incremental_vacuum", "shrink_memory"};
  for (const char* acting : kActing) {
    if (name && sqlite3_stricmp(name, acting) == 0) return true;
  }
  return false;
}

// Pragmas that take a table's or an index's name and only read (the catalogue's
// pragma_table_info and the like run them).
bool IsCataloguePragma(const char* name) {
  static const char* const kCatalogue[] = {"table_info", "table_xinfo", "index_list",
                                           "index_info", "index_xinfo", "foreign_key_list"};
  for (const char* pragma : kCatalogue) {
    if (name && sqlite3_stricmp(name, pragma) == 0) return true;
  }
  return false;
}

// The engine's own schema table: it checks a write to it while it prepares a read of a
// table-valued pragma. A statement that changes the schema is refused by its own
// action, and defensive mode keeps statements from writing the table directly.
bool IsSchemaTable(const char* name) {
  static const char* const kSchema[] = {"sqlite_master", "sqlite_temp_master", "sqlite_schema",
                                        "sqlite_temp_schema"};
  for (const char* table : kSchema) {
    if (name && sqlite3_stricmp(name, table) == 0) return true;
  }
  return false;
}

// Whether the first word of SQLite text, past blanks and comments, is SELECT or WITH.
bool StartsWithSelect(const QByteArray& sql) {
  qsizetype i = 0;
  const qsizetype n = sql.size();
  while (i < n) {
    const char c = sql.at(i);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (sql.mid(i, 2) == "--") {
      const qsizetype end = sql.indexOf('\n', i);
      i = end < 0 ? n : end + 1;
    } else if (sql.mid(i, 2) == "/*") {
      const qsizetype end = sql.indexOf("*/", i + 2);
      i = end < 0 ? n : end + 2;
    } else {
      break;
    }
  }
  qsizetype end = i;
  while (end < n &&
         ((sql.at(end) >= 'A' && sql.at(end) <= 'Z') || (sql.at(end) >= 'a' && sql.at(end) <= 'z')))
    ++end;
  const QByteArray word = sql.mid(i, end - i).toUpper();
  return word == "SELECT" || word == "WITH";
}

}  // namespace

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
  if (safety->m_readOnlyDepth > 0) {
    QString denial = ReadOnlyDenial(action, a1, a2);
    if (!denial.isEmpty()) {
      safety->m_lastDenial = std::move(denial);
      safety->m_readOnlyDenied = true;
      return SQLITE_DENY;
    }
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

QString TConnectionSafety::ReadOnlyDenial(int action, const char* a1, const char* a2) {
  const QString head = QStringLiteral("La base de datos solo se puede leer en este momento: ");
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return QString();
    case SQLITE_PRAGMA:
      if ((!a2 && !IsActingPragma(a1)) || IsCataloguePragma(a1)) return QString();
      return head + QStringLiteral("no se permite la instrucción PRAGMA %1").arg(QString::fromUtf8(a1));
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      if (IsSchemaTable(a1)) return QString();
      return head + QStringLiteral("no se permite modificar la tabla «%1»").arg(QString::fromUtf8(a1));
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      return head + QStringLiteral("no se permite adjuntar ni separar otra base de datos");
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      return head + QStringLiteral("no se permite iniciar, confirmar ni deshacer una transacción");
    default:
      return head + QStringLiteral("no se permite cambiar la estructura de la base de datos");
  }
}

void TConnectionSafety::EnterReadOnly(sqlite3* db) {
  // Installing again expires the statements prepared before: they are checked in
  // the mode before they next run.
  if (m_readOnlyDepth++ == 0 && db) Install(db);
}

void TConnectionSafety::LeaveReadOnly() {
  // What was prepared meanwhile only reads: it stays valid afterwards.
  if (m_readOnlyDepth > 0) --m_readOnlyDepth;
}

TConnectionSafety::TReadOnly::TReadOnly(TDataBaseZUL& db) : m_db(db) {
  m_db.m_safety->EnterReadOnly(m_db.m_db);
}

TConnectionSafety::TReadOnly::~TReadOnly() { m_db.m_safety->LeaveReadOnly(); }

bool TConnectionSafety::IsReadOnlyQuery(TDataBaseZUL& db, const QString& jetSql) {
  db.RequireOpen();
  const JetTranslation translation = JetTranslator::Translate(jetSql);
  // A statement that became several is a write spread over tables.
  if (translation.statements.size() != 1) return false;
  const QByteArray sql = translation.statements.front().sql.toUtf8();
  if (!StartsWithSelect(sql)) return false;

  TConnectionSafety& safety = *db.m_safety;
  const TReadOnly readOnlyMode(db);
  safety.m_readOnlyDenied = false;
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db.m_db, sql.constData(), static_cast<int>(sql.size()), &stmt, &tail);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    if (safety.m_readOnlyDenied) return false;
    db.RaiseError(rc);
  }
  bool readOnly = stmt && sqlite3_stmt_readonly(stmt) && sqlite3_stmt_isexplain(stmt) == 0 &&
                  sqlite3_column_count(stmt) > 0;
  sqlite3_finalize(stmt);
  // After the statement, only blanks, comments and empty statements.
  const char* end = sql.constData() + sql.size();
  while (readOnly && tail && tail < end) {
    sqlite3_stmt* next = nullptr;
    const char* after = nullptr;
    const int more = sqlite3_prepare_v2(db.m_db, tail, static_cast<int>(end - tail), &next, &after);
    if (more != SQLITE_OK || next) readOnly = false;
    sqlite3_finalize(next);
    if (!after || after <= tail) break;
    tail = after;
  }
  return readOnly;
}
