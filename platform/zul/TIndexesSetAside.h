#pragma once
// The indexes of a table kept in a collation's order (texts in Spanish order) set
// aside while many rows go in, and built again at Rebuild() from the sorted entries:
// placing each new row in such an index costs far more than sorting them all once.
// Unique indexes stay, so the rows are still checked as they go in.
//
// Made inside the caller's transaction, so that undoing it (or a kill) leaves the
// indexes as they were. Whatever was set aside and is still missing is built again
// when the object goes without Rebuild().
#include <QString>
#include <QStringList>

class TDataBaseZUL;

class TIndexesSetAside {
public:
  // Raises EDatabaseError outside a transaction. When the person's rights do not let
  // the table's structure change, nothing is set aside.
  TIndexesSetAside(TDataBaseZUL& db, const QString& table);
  ~TIndexesSetAside();
  TIndexesSetAside(const TIndexesSetAside&) = delete;
  TIndexesSetAside& operator=(const TIndexesSetAside&) = delete;

  // Builds the indexes again; raises EDatabaseError when one cannot be built.
  void Rebuild();
  // The indexes set aside and not built again yet.
  const QStringList& Names() const { return m_names; }

private:
  TDataBaseZUL& m_db;
  QStringList m_names;
  QStringList m_statements;  // each index's own CREATE INDEX text
};
