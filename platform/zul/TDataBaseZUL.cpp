#include "platform/zul/TDataBaseZUL.h"

#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SystemErrorText.h"
#include "platform/core/Variants.h"
#include "platform/zul/TConnectionSafety.h"
#include "platform/zul/TDataSetFetcher.h"
#include "platform/zul/TEngineRights.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TStatementCache.h"
#include "platform/zul/dialect/JetFunctions.h"
#include "platform/zul/dialect/JetTranslator.h"

namespace {

QString SqlNumber(double value) {
  // Shortest text that reads back as the same double; '.' whatever the locale.
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString QuoteText(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  out += QLatin1Char('\'');
  for (const QChar c : text) {
    if (c == QLatin1Char('\'')) out += QLatin1Char('\'');
    out += c;
  }
  out += QLatin1Char('\'');
  return out;
}

const char kFirstRead[] = "SELECT count(*) FROM sqlite_master";

// Opening never makes a database of another file (an empty one would become a
// database at its first write): only a file that starts with the engine's header is
// opened. A file that cannot be read is left for the engine to report.
void RequireDatabaseFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray head = file.read(16);
  if (head.isEmpty()) {
    throw EDatabaseError(
        QStringLiteral("El archivo «%1» está vacío: no contiene ninguna base de datos").arg(fileName));
  }
  if (head != QByteArray("SQLite format 3", 16)) {
    throw EDatabaseError(QStringLiteral("El archivo «%1» no es una base de datos válida").arg(fileName));
  }
}

// A connection to the file with the settings of every connection of the program.
sqlite3* Connect(const QString& fileName, int flags, int busyTimeout) {
  sqlite3* db = nullptr;
  const QByteArray path = fileName.toUtf8();
  int rc = sqlite3_open_v2(path.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = TConnectionSafety::Configure(db);
  if (rc != SQLITE_OK) {
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const QString text = SystemErrorText::Spanish(QString::fromUtf8(detail));
    sqlite3_close_v2(db);
    throw EDatabaseError(
        QStringLiteral("No se ha podido abrir la base de datos «%1»: %2").arg(fileName, text));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeout);
  return db;
}

// Closes a connection that failed while opening, and raises why.
[[noreturn]] void FailOpen(sqlite3* db, int rc, const QString& fileName) {
  const QString detail = SystemErrorText::Spanish(QString::fromUtf8(sqlite3_errmsg(db)));
  sqlite3_close_v2(db);
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw EDatabaseInUse(TDataBaseZUL::InUseText());
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      throw EDatabaseError(QStringLiteral("El archivo «%1» no es una base de datos válida").arg(fileName));
    default:
      break;
  }
  if (rc == SQLITE_READONLY_ROLLBACK) {
    throw EDatabaseError(
        QStringLiteral("La base de datos «%1» tiene una modificación a medias de un programa que se "
                       "interrumpió, y no se puede deshacer porque el archivo no admite escritura")
            .arg(fileName));
  }
  throw EDatabaseError(
      QStringLiteral("No se ha podido abrir la base de datos «%1»: %2").arg(fileName, detail));
}

// A writer that died in the middle of a transaction leaves its journal beside the
// file, with which the next connection that may write undoes the pages it had
// written. A read-only connection cannot: one writing connection reads the file once
// (undoing the transaction and removing the journal) and closes.
void RollBackLeftTransaction(const QString& fileName, int busyTimeout) {
  sqlite3* db = Connect(fileName, SQLITE_OPEN_READWRITE, busyTimeout);
  const int rc = sqlite3_exec(db, kFirstRead, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) FailOpen(db, rc, fileName);
  sqlite3_close_v2(db);
}

// The head, and the engine's detail where it says more.
QString WithDetail(const QString& head, const QString& detail) {
  if (detail.isEmpty() || head.contains(detail, Qt::CaseInsensitive)) return head;
  return head + QStringLiteral(": ") + detail;
}

}  // namespace

TDataBaseZUL::TDataBaseZUL()
    : m_cache(std::make_unique<TStatementCache>()), m_safety(std::make_unique<TConnectionSafety>()) {
  // The engine keeps a count of its memory under a process-wide lock taken on every
  // allocation; nothing here reads it. Set before the engine starts (refused, and
  // harmless, when something started it already).
  static const bool started = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  (void)started;
}

TDataBaseZUL::~TDataBaseZUL() {
  m_attachments.clear();
  try {
    Close();
  } catch (...) {
    // closing never throws out of a destructor
  }
}

void TDataBaseZUL::Open(const QString& fileName, TOpenMode mode) {
  const QFileInfo info(fileName);
  if (!info.exists() || !info.isFile()) {
    throw EDatabaseError(QStringLiteral("No existe la base de datos «%1»").arg(fileName));
  }
  RequireDatabaseFile(fileName);
  OpenWithFlags(fileName, mode == TOpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, mode);
}

void TDataBaseZUL::Create(const QString& fileName) {
  OpenWithFlags(fileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, TOpenMode::ReadWrite);
}

void TDataBaseZUL::OpenWithFlags(const QString& fileName, int flags, TOpenMode mode) {
  const bool readOnly = mode == TOpenMode::ReadOnly;
  Close();
  sqlite3* db = Connect(fileName, flags, m_busyTimeout);
  int rc = sqlite3_exec(db, kFirstRead, nullptr, nullptr, nullptr);
  if (rc == SQLITE_READONLY_ROLLBACK) {
    sqlite3_close_v2(db);
    RollBackLeftTransaction(fileName, m_busyTimeout);
    db = Connect(fileName, flags, m_busyTimeout);
    rc = sqlite3_exec(db, kFirstRead, nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = JetFunctions::Register(db);
  if (rc == SQLITE_OK && !readOnly) {
    // Temporary tables, sorts and the statement journals of multi-row writes stay in
    // memory: they die with the connection anyway, and a file for each of them costs
    // thousands of small writes in a long import or run. Set before any temporary
    // object exists, since changing it drops them.
    rc = sqlite3_exec(db, "PRAGMA foreign_keys=OFF; PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY",
                      nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) FailOpen(db, rc, fileName);
  m_db = db;
  m_fileName = fileName;
  m_readOnly = readOnly;
  m_tokens.clear();
  m_safety->SetRights(nullptr);
  m_safety->Install(m_db);
  AttachRights();
}

void TDataBaseZUL::AttachRights() {
  if (!m_rights) return;
  // The guards go in while the authorizer still lets everything through.
  m_rights->Install(m_db);
  m_safety->SetRights(m_rights.get());
  m_safety->Install(m_db);
}

void TDataBaseZUL::SetEngineRights(std::unique_ptr<TEngineRights> rights) {
  m_safety->SetRights(nullptr);
  if (m_db) {
    FinishReaders();
    m_cache->Clear();
    SchemaMayChange();
    TEngineRights::Uninstall(m_db);
  }
  m_rights = std::move(rights);
  if (!m_db) return;
  m_safety->Install(m_db);
  AttachRights();
}

void TDataBaseZUL::SetBusyTimeout(int milliseconds) {
  m_busyTimeout = milliseconds;
  if (m_db) sqlite3_busy_timeout(m_db, milliseconds);
}

void TDataBaseZUL::Close() {
  if (!m_db) return;
  FinishReaders();
  m_cache->Clear();
  SchemaMayChange();
  if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_tokens.clear();
  m_fileName.clear();
  m_readOnly = false;
}

void TDataBaseZUL::RequireOpen() const {
  if (!m_db) throw EDatabaseError(QStringLiteral("La base de datos no está abierta"));
}

QString TDataBaseZUL::TranslateSQL(const QString& jetSql) {
  return JetTranslator::Translate(jetSql).Display();
}

int TDataBaseZUL::ExecuteSQL(const QString& jetSql) {
  RequireOpen();
  const JetTranslation translation = JetTranslator::Translate(jetSql);
  if (translation.statements.size() == 1)
    return TPreparedStatement(*this, translation.statements.front()).Run();
  // A statement that became several (an update of several tables of a join) is
  // all or nothing.
  Exec("SAVEPOINT luma_statement");
  int changed = 0;
  try {
    for (const SqliteStatement& statement : translation.statements) {
      // Each is prepared just before it runs: it may use a table the previous one made.
      TPreparedStatement prepared(*this, statement);
      // The rows changed are the joined rows, not their sum over the tables.
      changed = std::max(changed, prepared.Run());
    }
  } catch (...) {
    if (!sqlite3_get_autocommit(m_db)) {
      sqlite3_exec(m_db, "ROLLBACK TO luma_statement; RELEASE luma_statement", nullptr, nullptr, nullptr);
    }
    throw;
  }
  Exec("RELEASE luma_statement");
  return changed;
}

int TDataBaseZUL::ExecuteBound(const QString& sqliteSql, const QVariantList& params) {
  RequireOpen();
  return TPreparedStatement(*this, SqliteStatement{sqliteSql, params}).Run();
}

void TDataBaseZUL::ExecuteNativeSQL(const QString& sqliteSql) {
  RequireOpen();
  FinishReaders();
  const QByteArray sql = sqliteSql.toUtf8();
  SchemaMayChange();  // schema statements come this way
  char* message = nullptr;
  const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message);
  sqlite3_free(message);
  if (rc != SQLITE_OK) RaiseError(rc, sqliteSql);
}

void TDataBaseZUL::SchemaMayChange() {
  ++m_schemaGeneration;
  if (m_cache) m_cache->ForgetColumnFlags();
}

void TDataBaseZUL::Exec(const char* sql) {
  SchemaMayChange();  // a rollback may undo a schema change
  const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) RaiseError(rc, QString::fromUtf8(sql));
}

std::unique_ptr<TSQLDataSet> TDataBaseZUL::GetTSQLDataSet(const QString& jetSql, QObject* owner,
                                                          TOpenMode mode) {
  return std::make_unique<TSQLDataSet>(this, jetSql, owner, mode);
}

std::unique_ptr<TSQLDataSet> TDataBaseZUL::GetTDataSet(const QString& tableName, QObject* owner,
                                                       TOpenMode mode) {
  return GetTSQLDataSet(QStringLiteral("SELECT * FROM [%1]").arg(tableName), owner, mode);
}

QString TDataBaseZUL::GetSQLDateTime(const QVariant& value) const {
  if (Var::IsNullOrEmpty(value)) return QStringLiteral("NULL");
  return SqlNumber(Var::ToDateTime(value));
}

QString TDataBaseZUL::ConvertToSqlString(TFieldType fieldType, const QVariant& value) const {
  if (Var::IsNullOrEmpty(value)) return QStringLiteral("NULL");
  switch (fieldType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
      return QString::number(Var::ToInt64(value));
    case TFieldType::ftFloat:
      return SqlNumber(Var::ToDouble(value));
    case TFieldType::ftCurrency:
      return Var::ToCurrency(value).ToString();
    case TFieldType::ftBoolean:
      return Var::ToBool(value) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
      return GetSQLDateTime(value);
    case TFieldType::ftString:
    case TFieldType::ftWideString:
    case TFieldType::ftMemo:
    case TFieldType::ftUnknown:
    case TFieldType::ftBlob:
      break;
  }
  return QuoteText(Var::ToString(value));
}

int TDataBaseZUL::BeginTrans() {
  RequireOpen();
  const int token = m_nextToken++;
  if (m_tokens.empty()) {
    Exec(m_readOnly ? "BEGIN" : "BEGIN IMMEDIATE");
  } else {
    Exec(QStringLiteral("SAVEPOINT luma_sp%1").arg(token).toUtf8().constData());
  }
  m_tokens.push_back(token);
  return token;
}

void TDataBaseZUL::CommitTrans(int token) {
  RequireOpen();
  if (!m_tokens.empty() && sqlite3_get_autocommit(m_db)) {
    // The engine rolled the whole transaction back after a severe error.
    m_tokens.clear();
    throw EDatabaseError(QStringLiteral("La transacción se ha anulado por un error de la base de datos"));
  }
  if (m_tokens.empty() || m_tokens.back() != token) {
    throw EDatabaseError(
        QStringLiteral("No hay ninguna transacción en curso con el identificador %1").arg(token));
  }
  if (m_tokens.size() == 1) {
    Exec("COMMIT");
  } else {
    Exec(QStringLiteral("RELEASE luma_sp%1").arg(token).toUtf8().constData());
  }
  m_tokens.pop_back();
}

void TDataBaseZUL::RollbackTrans(int token) {
  RequireOpen();
  const auto it = std::find(m_tokens.begin(), m_tokens.end(), token);
  if (it == m_tokens.end()) {
    throw EDatabaseError(
        QStringLiteral("No hay ninguna transacción en curso con el identificador %1").arg(token));
  }
  if (sqlite3_get_autocommit(m_db)) {
    m_tokens.clear();  // already undone by the engine
    return;
  }
  FinishReaders();
  if (it == m_tokens.begin()) {
    Exec("ROLLBACK");
    m_tokens.clear();
    return;
  }
  const QByteArray name = QStringLiteral("luma_sp%1").arg(token).toUtf8();
  Exec(("ROLLBACK TO " + name + "; RELEASE " + name).constData());
  m_tokens.erase(it, m_tokens.end());
}

bool TDataBaseZUL::TransactionOpen(int token) const {
  return std::find(m_tokens.begin(), m_tokens.end(), token) != m_tokens.end();
}

bool TDataBaseZUL::EngineInTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

void TDataBaseZUL::LockExclusively() {
  RequireOpen();
  FinishReaders();
  Exec("BEGIN EXCLUSIVE");
}

void TDataBaseZUL::AddReader(TDataSetFetcher* reader) { m_readers.push_back(reader); }

void TDataBaseZUL::RemoveReader(TDataSetFetcher* reader) {
  m_readers.erase(std::remove(m_readers.begin(), m_readers.end(), reader), m_readers.end());
}

void TDataBaseZUL::FinishReaders(const TPreparedStatement* running) {
  // Finishing a reader removes it from the list.
  for (;;) {
    const auto other = std::find_if(m_readers.rbegin(), m_readers.rend(),
                                    [running](const TDataSetFetcher* r) { return !r->Steps(running); });
    if (other == m_readers.rend()) return;
    (*other)->FetchAll();
  }
}

QString TDataBaseZUL::InUseText() {
  return QStringLiteral("La base de datos está en uso por otro programa; ciérrelo y vuelva a intentarlo.");
}

void TDataBaseZUL::RaiseError(int code, const QString& sql) const {
  Q_UNUSED(sql);
  const QString english = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
  const QString detail = SystemErrorText::Spanish(english);
  // The authorizer's refusal of a function comes as a plain error with this text.
  if ((code & 0xff) != SQLITE_AUTH && english.startsWith(QLatin1String("not authorized"))) code = SQLITE_AUTH;
  QString text;
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw EDatabaseInUse(InUseText());
    case SQLITE_READONLY:
      text = QStringLiteral("La base de datos está abierta en modo de solo lectura y no se puede modificar");
      break;
    case SQLITE_CONSTRAINT:
      text = WithDetail(QStringLiteral("La operación infringe una restricción de la base de datos"), detail);
      break;
    case SQLITE_FULL:
      text = QStringLiteral("No queda espacio en el disco para la base de datos");
      break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      text = WithDetail(QStringLiteral("La base de datos está dañada"), detail);
      break;
    case SQLITE_AUTH:
      text = !m_safety->LastDenial().isEmpty()
                 ? m_safety->LastDenial()
                 : WithDetail(QStringLiteral("No tiene permiso para realizar esta operación"), detail);
      break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      text = WithDetail(QStringLiteral("Error de lectura o escritura en la base de datos"), detail);
      break;
    default:
      text = WithDetail(QStringLiteral("Error en la instrucción SQL"), detail);
  }
  throw EDatabaseError(text);
}
