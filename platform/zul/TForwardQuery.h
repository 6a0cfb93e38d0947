#pragma once
// A Jet query read once from its first row to its last, one row at a time, with
// nothing kept but the current row: for a long result that is walked once. Its values
// are typed as a dataset's fields read them. A write on the connection while it is
// being read makes it read the rest first, as a dataset does, and it goes on from
// there.

#include <QString>
#include <QVariant>
#include <deque>
#include <memory>
#include <vector>

#include "platform/zul/FieldType.h"

class TDataBaseZUL;
class TDataSetFetcher;
class TPreparedStatement;

class TForwardQuery {
public:
  TForwardQuery(TDataBaseZUL& db, const QString& jetSql);
  ~TForwardQuery();
  TForwardQuery(const TForwardQuery&) = delete;
  TForwardQuery& operator=(const TForwardQuery&) = delete;

  // Moves to the next row (the first one the first time); false after the last.
  bool Next();
  // The position of the field with the name, without regard to case; raises
  // EDatabaseError when the query has none.
  int FieldIndex(const QString& name) const;
  // A value of the current row.
  const QVariant& Value(int field) const { return m_row[static_cast<size_t>(field)]; }

private:
  std::vector<QString> m_names;
  std::vector<TFieldType> m_types;
  std::unique_ptr<TDataSetFetcher> m_fetcher;
  std::vector<QVariant> m_row;
  bool m_wanted = false;                      // the next row read is the current one
  std::deque<std::vector<QVariant>> m_ahead;  // rows read before their turn
};
