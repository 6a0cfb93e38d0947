/*
 * Builds Jet SQL statements as text for the rules, with each value written as a ValorSQL literal,
 * and runs them on a TDataBaseZUL. The readers (CreaRegistreAmbID's fallback, MaximValor,
 * ComptaRegistres, LlegeixCamp) share FirstValue, which opens a read-only dataset and takes one
 * named field of the first row. The writers run their text through ExecuteSQL. ModificaRegistres
 * and CreaRegistre add the exception's class name to its message and rethrow the same object.
 */
#include "platform/zul/sql/SqlBuilders.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

QVariant FirstValue(TDataBaseZUL& db, const QString& sql, const QString& field) {
  auto query = db.GetTSQLDataSet(sql, nullptr, TOpenMode::ReadOnly);
  query->Open();
  // No row gives null, but a MAX over an empty table still returns one row, whose value is null.
  if (query->IsEmpty()) return Var::Null();
  return query->FieldByName(field).Value();
}

QString UltimSql(const QString& table, const QString& keyField) {
  return QStringLiteral("SELECT MAX(") + keyField + QStringLiteral(") As Ultim\nFROM ") + table;
}

}  // namespace

QString ValorSQL(const TDataBaseZUL& db, const QVariant& value) {
  switch (Var::Kind(value)) {
    case VariantKind::Empty:
    case VariantKind::Null:
      return QStringLiteral("NULL");
    case VariantKind::SmallInt:
      // Each group maps to the field type whose formatting the connection applies, so the
      // literal's exact text comes from ConvertToSqlString.
      return db.ConvertToSqlString(TFieldType::ftSmallint, value);
    case VariantKind::Integer:
    case VariantKind::Byte:
    // Our database hands 64-bit and unsigned integers to the rules as well; they
    // are integers, not an invalid kind.
    case VariantKind::ShortInt:
    case VariantKind::Word:
    case VariantKind::LongWord:
    case VariantKind::Int64:
    case VariantKind::UInt64:
      return db.ConvertToSqlString(TFieldType::ftInteger, value);
    case VariantKind::Single:
    case VariantKind::Double:
      return db.ConvertToSqlString(TFieldType::ftFloat, value);
    case VariantKind::Currency:
      return db.ConvertToSqlString(TFieldType::ftCurrency, value);
    case VariantKind::Date:
      return db.GetSQLDateTime(value);
    case VariantKind::OleStr:
    case VariantKind::String:
    case VariantKind::UString:
      return db.ConvertToSqlString(TFieldType::ftString, value);
    case VariantKind::Boolean:
      // Booleans are written as keywords, not through the connection's formatting.
      return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
      break;
  }
  // The kind code is written as 8 uppercase hex digits, padded with zeros: a code of 255 reads
  // "000000FF".
  throw EVariantError(QStringLiteral("Variant de tipo inválido: ") +
                      QStringLiteral("%1").arg(Var::KindCode(value), 8, 16, QLatin1Char('0')).toUpper());
}

void EsborraRegistres(TDataBaseZUL& db, const QString& table, const QString& condition) {
  // WHERE is always written, so the condition cannot be empty here, unlike in ModificaRegistres.
  db.ExecuteSQL(QStringLiteral("DELETE FROM ") + table + QStringLiteral("\nWHERE ") + condition);
}

void ModificaRegistres(TDataBaseZUL& db, const QString& table, const QString& setClause,
                       const QString& condition) {
  QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral("\nSET ") + setClause;
  // An empty condition leaves out WHERE, so the update then applies to every row of the table.
  if (!condition.isEmpty()) sql += QStringLiteral("\nWHERE ") + condition;
  try {
    db.ExecuteSQL(sql);
  } catch (Exception& e) {
    QString message = QStringLiteral("Error al modificar registros (Tipo \"") +
                      QString::fromUtf8(e.ClassName()) + QStringLiteral("\"):\n") + e.Message();
    // The generated text is added to the message only when the SQL flag is set.
    if (DefaultDataBase::SqlFlag()) message += QStringLiteral("\n\nSQL Generado:\n") + sql;
    e.SetMessage(message);
    throw;
  }
}

void CreaRegistre(TDataBaseZUL& db, const QString& table, const QStringList& fields,
                  const QVariantList& values) {
  // The check runs before any literal is built, so nothing runs on a mismatch.
  if (fields.size() != values.size()) {
    throw Exception(
        QStringLiteral("ERROR a CreaRegistre: La longitud de Camps és diferent de la longitud de valors!"));
  }
  QString literals;
  for (int i = 0; i < values.size(); ++i) {
    if (i > 0) literals += QStringLiteral(", ");
    // A value of an unsupported kind raises EVariantError here, before any statement is run.
    literals += ValorSQL(db, values.at(i));
  }
  const QString rest = table + QStringLiteral(" (") + fields.join(QStringLiteral(", ")) +
                       QStringLiteral(") VALUES (") + literals + QLatin1Char(')');
  try {
    db.ExecuteSQL(QStringLiteral("INSERT INTO ") + rest);
  } catch (Exception& e) {
    QString message = QStringLiteral("Error al insertar registros (Tipo \"") +
                      QString::fromUtf8(e.ClassName()) + QStringLiteral("\"):\n") + e.Message();
    if (!DefaultDataBase::SqlFlag()) message += QStringLiteral("\n\nSQL Generado:\nINSERT INTO ") + rest;
    e.SetMessage(message);
    throw;
  }
}

QVariant CreaRegistreAmbID(TDataBaseZUL& db, const QString& table, const QString& keyField,
                           const QStringList& fields, const QVariantList& values) {
  CreaRegistre(db, table, fields, values);
  // The row just inserted, not the highest key: a key given explicitly below the
  // highest one, or another writer's row, would otherwise be taken for it.
  const qint64 key = db.LastInsertedKey();
  // A key of zero or less falls back to the table's highest key.
  if (key > 0) return QVariant(key);
  return FirstValue(db, UltimSql(table, keyField), QStringLiteral("Ultim"));
}

QVariant MaximValor(TDataBaseZUL& db, const QString& table, const QString& keyField) {
  // This returns null for an empty table, since the MAX row carries null.
  return FirstValue(db, UltimSql(table, keyField), QStringLiteral("Ultim"));
}

int ComptaRegistres(TDataBaseZUL& db, const QString& field, const QString& table, const QString& condition) {
  QString sql = QStringLiteral("SELECT COUNT(") + field + QStringLiteral(") AS CANTIDAD\nFROM ") + table;
  // The condition is wrapped in parentheses, so an OR inside it cannot join with anything added
  // after.
  if (!condition.isEmpty()) sql += QStringLiteral("\nWHERE (") + condition + QLatin1Char(')');
  // COUNT(field) counts only rows where that field is not null; COUNT(*) counts every row.
  return Var::ToInt(FirstValue(db, sql, QStringLiteral("CANTIDAD")));
}

QVariant LlegeixCamp(TDataBaseZUL& db, const QString& table, const QString& field, const QString& condition) {
  // Everything is lower-cased, literals included: text compares without regard to case.
  const QString sql = QStringLiteral("SELECT ") + field.toLower() + QStringLiteral(" AS TheField\nFROM ") +
                      table.toLower() + QStringLiteral("\nWHERE ") + condition.toLower();
  return FirstValue(db, sql, QStringLiteral("TheField"));
}

int VarAEnter(const QVariant& value) { return Var::VarAEnter(value); }
