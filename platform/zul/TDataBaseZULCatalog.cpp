// The database object's catalogue and connection extras: what the file holds, the key
// of the last insert, attached files and functions added by the program.

#include <sqlite3.h>
#include <algorithm>
#include <exception>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"

namespace {

// Maps the kind to the type text stored in sqlite_master. Table, and any value not listed, give
// "table".
const char* TypeName(TSchemaObject kind) {
  switch (kind) {
    case TSchemaObject::View:
      return "view";
    case TSchemaObject::Index:
      return "index";
    case TSchemaObject::Table:
      break;
  }
  return "table";
}

// Converts an argument by its storage class. Integers become qint64. Blobs and texts are copied
// with the engine's byte count, so zero bytes inside them survive. SQL NULL becomes an invalid
// QVariant.
QVariant ArgumentValue(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qint64>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_value_double(value));
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
      return QVariant(QByteArray(data, sqlite3_value_bytes(value)));
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    default:
      return QVariant();
  }
}

// Invalid and null both give SQL NULL. Booleans and all integer types go out as 64-bit integers
// (true gives 1), reals as doubles, byte arrays as blobs, and anything else as UTF-8 text via
// toString(). SQLITE_TRANSIENT has the engine copy the local bytes before they die.
void SetResult(sqlite3_context* context, const QVariant& result) {
  if (!result.isValid() || result.isNull()) {
    sqlite3_result_null(context);
    return;
  }
  switch (result.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      sqlite3_result_int64(context, result.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_result_double(context, result.toDouble());
      return;
    case QMetaType::QByteArray: {
      const QByteArray data = result.toByteArray();
      sqlite3_result_blob(context, data.constData(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
      return;
    }
    default: {
      const QByteArray text = result.toString().toUtf8();
      sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
}

// Entry point for every function added by AddFunction, whose heap copy is the user data. No
// exception may pass back into the engine, so each one becomes an error of the running statement.
void CallFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const auto* function = static_cast<const TScalarFunction*>(sqlite3_user_data(context));
  QVariantList args;
  args.reserve(argc);
  for (int i = 0; i < argc; ++i) args.append(ArgumentValue(argv[i]));
  try {
    SetResult(context, (*function)(args));
  } catch (const std::exception& e) {
    // An Exception's what() is its Spanish text.
    sqlite3_result_error(context, e.what(), -1);
  } catch (...) {
    sqlite3_result_error(context, "Error interno en una función de la base de datos", -1);
  }
}

}  // namespace

// Leaves out the engine's own objects (prefix sqlite_); the underscore is escaped because LIKE
// takes it for any character. Sorting is case-insensitive with a case-sensitive tie-break, so
// "abc" and "ABC" tie at first and then "ABC" comes first.
QStringList TDataBaseZUL::ObjectNames(TSchemaObject kind) {
  QStringList names;
  TPreparedStatement query(
      *this,
      SqliteStatement{QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE "
                                     "'sqlite\\_%' ESCAPE '\\'"),
                      {QString::fromLatin1(TypeName(kind))}});
  while (query.Step()) names.append(query.ColumnText(0));
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
  });
  return names;
}

// An unknown table gives no rows, so an empty vector. pk is the column's place in the primary key,
// so any nonzero value marks a key column.
std::vector<TTableColumn> TDataBaseZUL::TableColumns(const QString& table) {
  std::vector<TTableColumn> columns;
  TPreparedStatement query(
      *this, SqliteStatement{
                 QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)"),
                 {table}});
  while (query.Step()) {
    TTableColumn column;
    column.name = query.ColumnText(0);
    column.declaredType = query.ColumnText(1);
    column.notNull = query.ColumnInt64(2) != 0;
    column.defaultSql = query.ColumnText(3);
    column.primaryKey = query.ColumnInt64(4) != 0;
    columns.push_back(column);
  }
  return columns;
}

// The rowid of the connection's last successful insert, or 0 when no connection is open.
qint64 TDataBaseZUL::LastInsertedKey() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

// Creates the temporary table on first use and empties it on every call. The name is pasted into
// SQL, so only ASCII letters, digits and underscores pass. INSERT OR IGNORE drops duplicates: keys
// {5, 5, 7} leave two rows.
void TDataBaseZUL::FillKeyTable(const QString& name, const QList<qint32>& keys) {
  RequireOpen();
  for (const QChar c : name) {
    // isLetterOrNumber also accepts non-ASCII letters such as "ñ", hence the check on the code
    // point.
    if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
      throw EDatabaseError(QStringLiteral("Nombre de tabla temporal no válido: ") + name);
  }
  ExecuteNativeSQL(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + name +
                   QStringLiteral(" (IDClave INTEGER PRIMARY KEY);\nDELETE FROM temp.") + name);
  if (keys.isEmpty()) return;
  // One prepared statement, bound anew for each key.
  const QString insert =
      QStringLiteral("INSERT OR IGNORE INTO temp.") + name + QStringLiteral(" (IDClave) VALUES (?)");
  QVariantList key = {QVariant(qint64(keys.first()))};
  TPreparedStatement statement(*this, SqliteStatement{insert, key});
  statement.Run();
  for (qsizetype i = 1; i < keys.size(); ++i) {
    key[0] = QVariant(qint64(keys[i]));
    statement.Rebind(key);
    statement.Run();
  }
}

// Detaches every attached schema and returns how many there were. All names are read first, inside
// a block, so the listing statement is finished before the first DETACH runs.
int TDataBaseZUL::DetachAttached() {
  QStringList attached;
  {
    TPreparedStatement query(*this,
                             SqliteStatement{QStringLiteral("SELECT name FROM pragma_database_list"), {}});
    while (query.Step()) {
      const QString schema = query.ColumnText(0);
      if (schema != QLatin1String("main") && schema != QLatin1String("temp")) attached.append(schema);
    }
  }
  for (QString schema : attached) {
    // Doubling a quote keeps a name that contains one a single quoted identifier.
    schema.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    ExecuteNativeSQL(QStringLiteral("DETACH DATABASE \"") + schema + QLatin1Char('"'));
  }
  return static_cast<int>(attached.size());
}

// Registers name with argumentCount arguments. A later call with the same name and count replaces
// the earlier function.
void TDataBaseZUL::AddFunction(const QString& name, int argumentCount, TScalarFunction function) {
  RequireOpen();
  // The engine replaces a function only while no statement is running.
  FinishReaders();
  const QByteArray utf8 = name.toUtf8();
  // The engine owns the copy from here on, and frees it when the function is replaced,
  // the connection closes or the call fails.
  const int rc = sqlite3_create_function_v2(
      m_db, utf8.constData(), argumentCount, SQLITE_UTF8, new TScalarFunction(std::move(function)),
      CallFunction, nullptr, nullptr, [](void* p) { delete static_cast<TScalarFunction*>(p); });
  if (rc != SQLITE_OK) RaiseError(rc);
}
