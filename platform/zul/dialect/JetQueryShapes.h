#pragma once
// A query reshaped for the framework's views: put in another order (a grid sorted by
// a column), read a page at a time with a prefix filter, or narrowed to the row of a
// key (a look-up's choices). Names always go in as quoted identifiers and values as
// bound parameters, never as text.

#include <QString>
#include <QVariant>

#include "platform/zul/dialect/JetTranslator.h"

class JetQueryShapes {
public:
  // The Jet query with its last statement's top-level ORDER BY (or none) replaced by
  // the field, quoted as a name. LIMIT/OFFSET after the order stay where they were; a
  // query with TOP is refused (EDatabaseError: another order would pick other rows).
  static QString OrderedBy(const QString& jetSql, const QString& field, bool descending);

  // A page of the rows of a translated query: `limit` rows after the first `offset`,
  // only those whose `filterColumn` begins with `prefix` (without regard to case; no
  // filter when the prefix is empty).
  static SqliteStatement Page(const SqliteStatement& query, const QString& filterColumn,
                              const QString& prefix, qint64 limit, qint64 offset);
  // The first row of a translated query whose `keyColumn` equals the key.
  static SqliteStatement RowOfKey(const SqliteStatement& query, const QString& keyColumn,
                                  const QVariant& key);
};
