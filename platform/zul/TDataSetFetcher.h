#pragma once
// The part of a dataset's result not read yet: the running statement, read row by
// row as the dataset moves on. The database makes it read everything before any
// write (see TDataBaseZUL::FinishReaders).

#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/zul/FieldType.h"

class TDataBaseZUL;
class TPreparedStatement;
struct SqliteStatement;

class TDataSetFetcher {
public:
  using Row = std::vector<QVariant>;
  // Called for each row read, with the row; a row it leaves (or swaps) in place is
  // reused for the next one.
  using Sink = std::function<void(Row&&)>;

  TDataSetFetcher(TDataBaseZUL& db, std::unique_ptr<TPreparedStatement> statement,
                  std::vector<TFieldType>* types, Sink sink);
  ~TDataSetFetcher();
  TDataSetFetcher(const TDataSetFetcher&) = delete;
  TDataSetFetcher& operator=(const TDataSetFetcher&) = delete;

  // Reads one more row; false at the end (the statement is then released).
  bool FetchOne();
  void FetchAll();
  bool Done() const { return !m_statement; }
  // Whether this reader steps that statement.
  bool Steps(const TPreparedStatement* statement) const {
    return statement && m_statement.get() == statement;
  }

  // Reads one column of the statement's current row as the field type wants it.
  static QVariant ReadValue(const TPreparedStatement& statement, int col, TFieldType type);

private:
  void Finish();
  // A text column's value; the same text as the column's last one shares its string
  // (long results repeat names and codes row after row).
  QVariant Text(int col);

  TDataBaseZUL& m_db;
  std::unique_ptr<TPreparedStatement> m_statement;
  std::vector<TFieldType>* m_types;  // the dataset's; expressions take the type of their first value
  Sink m_sink;
  struct TLastText {
    std::string utf8;
    QVariant value;
  };
  std::vector<TLastText> m_lastTexts;  // by column
  Row m_spare;
};
