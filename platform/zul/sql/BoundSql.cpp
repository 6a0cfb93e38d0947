/*
 * Binds row values as parameters of prepared statements instead of writing them into the SQL text.
 * SqlParameter turns each value into the null, qint64, double or QString that its ValorSQL literal
 * would become once translated. TBoundInsert builds its INSERT text once, prepares it on the first
 * Insert and only rebinds on later calls. UpdateRecordBound builds and runs one keyed UPDATE per
 * call. Both wrap failures through Run.
 */
#include "platform/zul/sql/BoundSql.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

// Runs `write`; an error says what was being done, as the text builders do.
template <typename Write>
void Run(const QString& what, Write&& write) {
  // The caught exception gets its message prefixed with the action and its class name, and then
  // `throw;` rethrows that same object, so callers still catch it by its own type.
  try {
    write();
  } catch (Exception& e) {
    e.SetMessage(what + QStringLiteral(" (Tipo \"") + QString::fromUtf8(e.ClassName()) +
                 QStringLiteral("\"):\n") + e.Message());
    throw;
  }
}

}  // namespace

QVariant SqlParameter(const TDataBaseZUL& db, const QVariant& value) {
  // The kinds most rows carry, directly.
  switch (value.typeId()) {
    // Strings and plain ints are handled first by Qt type id, before the kind lookup.
    case QMetaType::QString:
      return value;
    case QMetaType::Int:
    case QMetaType::LongLong:
      return QVariant::fromValue<qint64>(value.toLongLong());
    default:
      break;
  }
  switch (Var::Kind(value)) {
    case VariantKind::Empty:
    case VariantKind::Null:
      return QVariant();
    case VariantKind::OleStr:
    case VariantKind::UString:
    case VariantKind::String:
      return Var::ToString(value);
    case VariantKind::Boolean:
      return QVariant::fromValue<qint64>(value.toBool() ? 1 : 0);
    // Integers and amounts directly, as their literal would read back: a whole
    // amount as an integer, any other as the nearest double (the division of two
    // exact doubles rounds as the parse of the decimal literal does).
    case VariantKind::SmallInt:
    case VariantKind::Integer:
    case VariantKind::Byte:
    case VariantKind::ShortInt:
    case VariantKind::Word:
    case VariantKind::LongWord:
    case VariantKind::Int64:
      return QVariant::fromValue<qint64>(Var::ToInt64(value));
    // Currency is held scaled by 10000: 3.00 has raw 30000, whose remainder is 0, so it binds as
    // the integer 3. 12.50 has raw 125000, whose remainder is 5000, so it binds as the double
    // 12.5.
    case VariantKind::Currency: {
      const std::int64_t raw = Var::ToCurrency(value).Raw();
      if (raw % 10000 == 0) return QVariant::fromValue<qint64>(raw / 10000);
      return static_cast<double>(raw) / 10000.0;
    }
    default:
      break;
  }
  // A number or a date: its literal, read back as the translation reads it.
  const QString literal = ValorSQL(db, value);
  if (literal == QLatin1String("NULL")) return QVariant();
  bool ok = false;
  if (!literal.contains(u'.') && !literal.contains(u'e') && !literal.contains(u'E')) {
    const qint64 whole = literal.toLongLong(&ok);
    if (ok) return QVariant::fromValue(whole);
  }
  return literal.toDouble();
}

TBoundInsert::TBoundInsert(TDataBaseZUL& db, const QString& table, const QStringList& fields)
    : m_db(db), m_table(table), m_count(fields.size()) {
  // One "?" per field, so the placeholder count always equals m_count.
  QStringList marks;
  for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
  m_sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + fields.join(QStringLiteral(", ")) +
          QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

TBoundInsert::~TBoundInsert() = default;
TBoundInsert::TBoundInsert(TBoundInsert&&) noexcept = default;

qint64 TBoundInsert::Insert(const QVariantList& values) {
  // The check comes before any conversion or binding, so a wrong-sized row leaves the statement
  // untouched.
  if (values.size() != m_count) {
    throw Exception(
        QStringLiteral("ERROR a CreaRegistre: La longitud de Camps és diferent de la longitud de valors!"));
  }
  // m_params is reused across rows: it is resized and overwritten rather than rebuilt.
  m_params.resize(values.size());
  for (qsizetype i = 0; i < values.size(); ++i) m_params[i] = SqlParameter(m_db, values[i]);
  Run(QStringLiteral("Error al insertar registros"), [this] {
    // Only the first row prepares the statement; every later row rebinds the same prepared
    // statement.
    if (m_statement)
      m_statement->Rebind(m_params);
    else
      m_statement = std::make_unique<TPreparedStatement>(m_db, SqliteStatement{m_sql, m_params});
    m_statement->Run();
  });
  // The key comes from the connection after the run, so it belongs to the row this call just
  // inserted.
  return m_db.LastInsertedKey();
}

void UpdateRecordBound(TDataBaseZUL& db, const QString& table, const QStringList& fields,
                       const QVariantList& values, const QString& keyField, qint64 key) {
  QVariantList params;
  params.reserve(values.size() + 1);
  for (const QVariant& v : values) params << SqlParameter(db, v);
  // The key is appended last because its placeholder is the final "?", after the SET placeholders.
  params << QVariant::fromValue(key);
  // With fields a and b and keyField id, this reads "UPDATE t SET a=?, b=? WHERE id=?".
  const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                      fields.join(QStringLiteral("=?, ")) + QStringLiteral("=? WHERE ") + keyField +
                      QStringLiteral("=?");
  Run(QStringLiteral("Error al modificar registros"), [&] { db.ExecuteBound(sql, params); });
}
