#pragma once
// One translated statement, prepared (through the connection's cache) and bound;
// gives the statement back to the cache when it goes out of scope. Its result is read
// through the column metadata and the typed accessors, never the engine's own calls.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

#include "platform/zul/TEncodedParams.h"
#include "platform/zul/dialect/JetTranslator.h"

class TDataBaseZUL;
struct sqlite3_stmt;

// How a value of the current row is stored.
enum class TColumnKind { Null, Integer, Float, Text, Blob };

// A column of the result and, when it is a column of a table, where it comes from.
struct TResultColumn {
  QString name;          // as the result names it
  QString declaredType;  // the table column's declared type ("" for an expression)
  QString table;         // the table it comes from ("" for an expression)
  QString column;        // its name in that table
  bool notNull = false;
  bool primaryKey = false;
  bool autoIncrement = false;
};

class TPreparedStatement {
public:
  TPreparedStatement(TDataBaseZUL& db, const SqliteStatement& statement);
  ~TPreparedStatement();
  TPreparedStatement(const TPreparedStatement&) = delete;
  TPreparedStatement& operator=(const TPreparedStatement&) = delete;

  // The same statement again with other values: reset and bound anew, without a new
  // translation or a cache lookup (a loop that writes many rows holds one).
  void Rebind(const QVariantList& params);
  // The same with values encoded beforehand: as many as the statement takes, from the
  // one at `from`. The texts are bound where they are: `params` must stay as it is
  // until the statement has run.
  void Rebind(const TEncodedParams& params, qsizetype from);

  // Advances; true when a row is available, false when done. Raises EDatabaseError.
  bool Step();
  // Runs to the end; returns the rows changed (0 for a query).
  int Run();

  // The result's columns (none for a statement that returns no rows).
  int ColumnCount() const;
  QString ColumnName(int column) const;
  // The first column with the name, without regard to case; -1 when none.
  int ColumnIndex(const QString& name) const;
  TResultColumn Column(int column) const;

  // The values of the current row. Text of a NULL is a null string.
  TColumnKind ColumnKind(int column) const;
  qint64 ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  QString ColumnText(int column) const;
  // The text as the engine holds it (UTF-8), valid until the statement moves on.
  QByteArrayView ColumnUtf8(int column) const;
  QByteArray ColumnBlob(int column) const;

private:
  void Bind(const QVariantList& params);
  // Binds as many values as the statement takes, from the one at `from`.
  void BindEncoded(const TEncodedParams& params, qsizetype from);
  int ParameterCount() const;
  void Reset();

  TDataBaseZUL& m_db;
  QByteArray m_sql;
  sqlite3_stmt* m_stmt = nullptr;
  bool m_started = false;
  // The column flags kept with the statement (TStatementCache), valid while the
  // database's schema generation is the one they were taken in.
  mutable std::vector<qint8> m_columnFlags;
  mutable quint64 m_schemaGeneration = 0;
  // The values bound from a list live until the statement is given back or bound anew.
  TEncodedParams m_params;
};
