#pragma once
// Rows of one shape written a batch at a time: one statement inserts up to
// `rowsPerStatement` rows ("VALUES (?,...),(?,...)"), so the statement's own cost is
// paid once per batch rather than once per row. The rows come encoded beforehand
// (TEncodedParams, the fields' values row after row) and go in in their order. The
// full batch's statement is prepared once and held until the writer goes.
#include <QString>
#include <QStringList>
#include <memory>

class TDataBaseZUL;
class TEncodedParams;
class TPreparedStatement;

class TBatchedInsert {
public:
  TBatchedInsert(TDataBaseZUL& db, const QString& table, const QStringList& fields,
                 int rowsPerStatement = 16);
  ~TBatchedInsert();
  TBatchedInsert(const TBatchedInsert&) = delete;
  TBatchedInsert& operator=(const TBatchedInsert&) = delete;
  // Writes every row of `rows`, whose size must be a whole number of rows.
  void Inserta(const TEncodedParams& rows);

private:
  QString Sql(int rows) const;

  TDataBaseZUL& m_db;
  QString m_head;  // INSERT INTO table (fields) VALUES
  QString m_row;   // (?, ?, ...)
  qsizetype m_fields;
  int m_rowsPerStatement;
  std::unique_ptr<TPreparedStatement> m_full;
};
