#pragma once
// Writing many rows of one shape: the statement text is built once with "?"
// placeholders and prepared once, and the prepared statement is held until the
// writer goes; each row only binds its values. A value binds as its ValorSQL literal would once translated,
// so the rows written are the same as CreaRegistre's and ModificaRegistres'.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

class TDataBaseZUL;
class TPreparedStatement;

// The value the literal of ValorSQL binds as (null, qint64, double or QString).
QVariant SqlParameter(const TDataBaseZUL& db, const QVariant& value);

class TBoundInsert {
public:
  TBoundInsert(TDataBaseZUL& db, const QString& table, const QStringList& fields);
  ~TBoundInsert();
  TBoundInsert(TBoundInsert&&) noexcept;
  // Inserts a row of values in the order of the fields; returns its key.
  qint64 Insert(const QVariantList& values);

private:
  TDataBaseZUL& m_db;
  QString m_table;
  QString m_sql;
  qsizetype m_count;
  QVariantList m_params;
  // Given back to the connection's cache when the writer goes (before the
  // connection closes; one held past it is only finalized).
  std::unique_ptr<TPreparedStatement> m_statement;
};

// UPDATE table SET field=value,... WHERE keyField=key, the values bound.
void UpdateRecordBound(TDataBaseZUL& db, const QString& table, const QStringList& fields,
                       const QVariantList& values, const QString& keyField, qint64 key);
