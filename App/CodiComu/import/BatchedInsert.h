#pragma once
// Rows of one shape written a batch at a time: one statement inserts up to
// `rowsPerStatement` rows ("VALUES (?,...),(?,...)"), so the statement's own cost is
// paid once per batch rather than once per row. Rows go in the order given; the
// last ones are written by Flush(), which must run before anything reads the table.
// The full batch's statement is prepared once and held until the writer goes.
// Texts and doubles are bound as they are (a whole double stays a double, as a date
// or real column keeps it); other values as their literal would read back.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class TDataBaseZUL;
class TPreparedStatement;

class TInsercionPorLotes {
public:
  TInsercionPorLotes(TDataBaseZUL& db, const QString& table, const QStringList& fields,
                     int rowsPerStatement = 16);
  ~TInsercionPorLotes();
  TInsercionPorLotes(const TInsercionPorLotes&) = delete;
  TInsercionPorLotes& operator=(const TInsercionPorLotes&) = delete;
  // Values in the order of the fields.
  void Inserta(const QVariantList& values);
  void Flush();

private:
  QString Sql(int rows) const;

  TDataBaseZUL& m_db;
  QString m_head;  // INSERT INTO table (fields) VALUES
  QString m_row;   // (?, ?, ...)
  qsizetype m_fields;
  int m_rowsPerStatement;
  QString m_fullSql;
  QVariantList m_pending;
  std::unique_ptr<TPreparedStatement> m_full;
};
