#pragma once
// A query reshaped for the framework's views: put in another order (a grid sorted by
// a column), read a page at a time with a prefix filter, or narrowed to the row of a
// key (a look-up's choices). Names always go in as quoted identifiers and values as
// bound parameters, never as text.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/zul/dialect/JetTranslator.h"

class JetQueryShapes {
public:
  // The Jet query with its last statement's top-level ORDER BY (or none) replaced by
  // the field, quoted as a name. LIMIT/OFFSET after the order stay where they were; a
  // query with TOP is refused (EDatabaseError: another order would pick other rows).
  static QString OrderedBy(const QString& jetSql, const QString& field, bool descending);

  // The Jet query with conditions AND-ed to its last statement's top-level WHERE (one
  // is added before GROUP BY, HAVING, ORDER BY or LIMIT when it has none); each
  // condition and the query's own are kept in parentheses. The conditions are Jet
  // text the program builds from numbers and known field names, never typed text; an
  // empty one is skipped. A query that is not one SELECT, or that joins SELECTs with
  // UNION, is refused (EDatabaseError): a narrowing could not say which rows it means.
  static QString Narrowed(const QString& jetSql, const QStringList& conditions);

  // A page of the rows of a translated query: `limit` rows after the first `offset`,
  // only those whose `filterColumn` begins with `prefix` (without regard to case; no
  // filter when the prefix is empty).
  static SqliteStatement Page(const SqliteStatement& query, const QString& filterColumn,
                              const QString& prefix, qint64 limit, qint64 offset);
  // The first row of a translated query whose `keyColumn` equals the key.
  static SqliteStatement RowOfKey(const SqliteStatement& query, const QString& keyColumn,
                                  const QVariant& key);
};
