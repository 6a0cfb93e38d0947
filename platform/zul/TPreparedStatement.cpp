#include "platform/zul/TPreparedStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TEncodedParams.h"
#include "platform/zul/TStatementCache.h"

namespace {

// True when the rest of a text holds no further statement: only blanks, semicolons
// and comments.
bool OnlyBlanksAndComments(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
      ++p;
    } else if (c == '-' && p + 1 < end && p[1] == '-') {
      while (p < end && *p != '\n') ++p;
    } else if (c == '/' && p + 1 < end && p[1] == '*') {
      p += 2;
      while (p + 1 < end && !(p[0] == '*' && p[1] == '/')) ++p;
      p = p + 1 < end ? p + 2 : end;  // a comment left open runs to the end
    } else {
      return false;
    }
  }
  return true;
}

[[noreturn]] void WrongCount(int expected, qsizetype given) {
  throw EDatabaseError(
      QStringLiteral("Error interno de la base de datos: la instrucción espera %1 valores y se han dado %2")
          .arg(expected)
          .arg(given));
}

}  // namespace

TPreparedStatement::TPreparedStatement(TDataBaseZUL& db, const SqliteStatement& statement)
    : m_db(db), m_sql(statement.sql.toUtf8()) {
  db.RequireOpen();
  m_schemaGeneration = db.m_schemaGeneration;
  m_stmt = db.m_cache->Take(m_sql, &m_columnFlags);
  if (!m_stmt) {
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v2(db.m_db, m_sql.constData(), static_cast<int>(m_sql.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
      db.RaiseError(rc, statement.sql);
    }
    // The engine compiles the first statement only; whatever follows would be lost
    // without a word, or run by whoever runs the rest.
    if (tail && !OnlyBlanksAndComments(tail, m_sql.constData() + m_sql.size())) {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
      throw EDatabaseError(QStringLiteral("Solo se admite una instrucción SQL"));
    }
    if (!m_stmt) return;  // only blanks or a comment: nothing to run
  }
  // The destructor does not run for a constructor that raises: the statement is
  // finalized here, or the connection could never be closed.
  try {
    Bind(statement.params);
  } catch (...) {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    throw;
  }
}

TPreparedStatement::~TPreparedStatement() {
  if (!m_stmt) return;
  // Held past the connection it was prepared on (closed meanwhile): nothing may
  // reuse it.
  if (sqlite3_db_handle(m_stmt) != m_db.m_db) {
    sqlite3_finalize(m_stmt);
    return;
  }
  if (m_schemaGeneration != m_db.m_schemaGeneration) m_columnFlags.clear();
  m_db.m_cache->Give(m_sql, m_stmt, std::move(m_columnFlags));
}

void TPreparedStatement::Reset() {
  m_db.RequireOpen();
  if (m_stmt && sqlite3_db_handle(m_stmt) != m_db.m_db)
    throw EDatabaseError(QStringLiteral("La base de datos se ha cerrado y vuelto a abrir"));
  if (m_stmt) {
    sqlite3_reset(m_stmt);
    // No binding may point into a buffer let go.
    sqlite3_clear_bindings(m_stmt);
  }
  m_started = false;
}

void TPreparedStatement::Rebind(const QVariantList& params) {
  Reset();
  Bind(params);  // an empty statement takes no values
}

void TPreparedStatement::Rebind(const TEncodedParams& params, qsizetype from) {
  Reset();
  BindEncoded(params, from);
}

int TPreparedStatement::ParameterCount() const { return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0; }

void TPreparedStatement::BindEncoded(const TEncodedParams& params, qsizetype from) {
  const int count = ParameterCount();
  if (from < 0 || params.Size() - from < count)
    WrongCount(count, std::max<qsizetype>(0, params.Size() - from));
  for (int i = 0; i < count; ++i) {
    const TEncodedParams::Param& p = params.m_params[static_cast<size_t>(from + i)];
    // A text or blob is at its offset in the buffer (for them `integer` is the offset).
    const auto bytes = [&] { return params.m_bytes.constData() + p.integer; };
    int rc = SQLITE_OK;
    switch (p.kind) {
      case TEncodedParams::Kind::Null:
        rc = sqlite3_bind_null(m_stmt, i + 1);
        break;
      case TEncodedParams::Kind::Integer:
        rc = sqlite3_bind_int64(m_stmt, i + 1, p.integer);
        break;
      case TEncodedParams::Kind::Double:
        rc = sqlite3_bind_double(m_stmt, i + 1, p.real);
        break;
      case TEncodedParams::Kind::Text:
        rc = sqlite3_bind_text(m_stmt, i + 1, bytes(), static_cast<int>(p.length), SQLITE_STATIC);
        break;
      case TEncodedParams::Kind::Blob:
        rc = sqlite3_bind_blob(m_stmt, i + 1, bytes(), static_cast<int>(p.length), SQLITE_STATIC);
        break;
    }
    if (rc != SQLITE_OK) m_db.RaiseError(rc, QString::fromUtf8(m_sql));
  }
}

void TPreparedStatement::Bind(const QVariantList& params) {
  const int count = ParameterCount();
  if (params.size() != count) WrongCount(count, params.size());
  // The values go into the statement's own buffer (texts and blobs one after another:
  // one allocation for the statement rather than one per text), bound from there.
  m_params.Clear();
  for (const QVariant& v : params) {
    switch (v.typeId()) {
      case QMetaType::QString:
        m_params.AddText(*static_cast<const QString*>(v.constData()));
        break;
      case QMetaType::QByteArray:
        m_params.AddBlob(*static_cast<const QByteArray*>(v.constData()));
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        m_params.AddDouble(v.toDouble());
        break;
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::UChar:
        m_params.AddInteger(v.toLongLong());
        break;
      default:
        if (!v.isValid() || v.isNull()) {
          m_params.AddNull();
        } else {
          m_params.AddText(v.toString());
        }
    }
  }
  BindEncoded(m_params, 0);
}

namespace {
// Only data statements report rows changed; the count of a CREATE, DROP or query
// would be the stale count of an earlier statement.
// Read in place: every bound row asks.
bool IsDataStatement(const QByteArray& sql) {
  qsizetype at = 0;
  while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
  const auto startsWith = [&](const char* word) {
    const qsizetype n = qstrlen(word);
    return sql.size() - at >= n && qstrnicmp(sql.constData() + at, word, n) == 0;
  };
  return startsWith("INSERT") || startsWith("UPDATE") || startsWith("DELETE") || startsWith("REPLACE");
}
}  // namespace

bool TPreparedStatement::Step() {
  if (!m_stmt) return false;
  if (!m_started) {
    m_started = true;
    if (!sqlite3_stmt_readonly(m_stmt)) {
      m_db.FinishReaders(this);
      // Anything but a row change may change the schema.
      if (!IsDataStatement(m_sql)) m_db.SchemaMayChange();
    }
  }
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // The error details are on the connection; reset gives back the statement's own code.
  const int code = sqlite3_reset(m_stmt);
  m_db.RaiseError(code != SQLITE_OK ? code : rc, QString::fromUtf8(m_sql));
}

int TPreparedStatement::Run() {
  if (!m_stmt) return 0;
  const bool counts = sqlite3_stmt_readonly(m_stmt) == 0 && IsDataStatement(m_sql);
  while (Step()) {
  }
  return counts ? sqlite3_changes(m_db.m_db) : 0;
}

int TPreparedStatement::ColumnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString TPreparedStatement::ColumnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

int TPreparedStatement::ColumnIndex(const QString& name) const {
  const int count = ColumnCount();
  for (int c = 0; c < count; ++c) {
    if (ColumnName(c).compare(name, Qt::CaseInsensitive) == 0) return c;
  }
  return -1;
}

TResultColumn TPreparedStatement::Column(int column) const {
  TResultColumn result;
  result.name = ColumnName(column);
  result.declaredType = QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
  const char* table = sqlite3_column_table_name(m_stmt, column);
  const char* origin = sqlite3_column_origin_name(m_stmt, column);
  if (!table || !origin) return result;
  result.table = QString::fromUtf8(table);
  result.column = QString::fromUtf8(origin);
  // Asking the engine is slow: the answer is kept with the cached statement.
  if (m_schemaGeneration != m_db.m_schemaGeneration) {
    m_columnFlags.clear();
    m_schemaGeneration = m_db.m_schemaGeneration;
  }
  const auto count = static_cast<size_t>(sqlite3_column_count(m_stmt));
  if (m_columnFlags.size() != count) m_columnFlags.assign(count, -1);
  qint8& flags = m_columnFlags[static_cast<size_t>(column)];
  if (flags < 0) {
    int notNull = 0;
    int primaryKey = 0;
    int autoIncrement = 0;
    flags = 0;
    if (sqlite3_table_column_metadata(m_db.m_db, sqlite3_column_database_name(m_stmt, column), table, origin,
                                      nullptr, nullptr, &notNull, &primaryKey, &autoIncrement) == SQLITE_OK) {
      flags = static_cast<qint8>((notNull != 0 ? 1 : 0) | (primaryKey != 0 ? 2 : 0) |
                                 (autoIncrement != 0 ? 4 : 0));
    }
  }
  result.notNull = (flags & 1) != 0;
  result.primaryKey = (flags & 2) != 0;
  result.autoIncrement = (flags & 4) != 0;
  return result;
}

TColumnKind TPreparedStatement::ColumnKind(int column) const {
  switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
      return TColumnKind::Integer;
    case SQLITE_FLOAT:
      return TColumnKind::Float;
    case SQLITE_TEXT:
      return TColumnKind::Text;
    case SQLITE_BLOB:
      return TColumnKind::Blob;
    default:
      return TColumnKind::Null;
  }
}

qint64 TPreparedStatement::ColumnInt64(int column) const { return sqlite3_column_int64(m_stmt, column); }

double TPreparedStatement::ColumnDouble(int column) const { return sqlite3_column_double(m_stmt, column); }

QString TPreparedStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  if (!text) return QString();
  return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView TPreparedStatement::ColumnUtf8(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
  return QByteArrayView(text, text ? sqlite3_column_bytes(m_stmt, column) : 0);
}

QByteArray TPreparedStatement::ColumnBlob(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
  return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
}
