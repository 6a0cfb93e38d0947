#include "platform/zul/TIndexesSetAside.h"

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"

namespace {

QString Identifier(const QString& name) {
  return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

TIndexesSetAside::TIndexesSetAside(TDataBaseZUL& db, const QString& table) : m_db(db) {
  if (!db.InTransaction())
    throw EDatabaseError(
        QStringLiteral("Error interno: los índices solo se apartan dentro de una transacción"));
  // The indexes the program made (an automatic one has no text), not unique, with a
  // key column in a collation other than the bytes' own.
  TPreparedStatement query(
      db, SqliteStatement{QStringLiteral("SELECT m.name, m.sql FROM sqlite_master m "
                                         "JOIN pragma_index_list(?1) l ON l.name = m.name "
                                         "WHERE m.type = 'index' AND m.sql IS NOT NULL AND NOT l.\"unique\" "
                                         "AND EXISTS (SELECT 1 FROM pragma_index_xinfo(m.name) x "
                                         "WHERE x.key AND x.coll <> 'BINARY') ORDER BY m.name"),
                          {table}});
  QStringList names, statements;
  while (query.Step()) {
    names << query.ColumnText(0);
    statements << query.ColumnText(1);
  }
  for (qsizetype i = 0; i < names.size(); ++i) {
    try {
      db.ExecuteNativeSQL(QStringLiteral("DROP INDEX ") + Identifier(names.at(i)));
    } catch (const EDatabaseError&) {
      break;  // refused by the rights: the rest stay too, and the rows go in as usual
    }
    m_names << names.at(i);
    m_statements << statements.at(i);
  }
}

TIndexesSetAside::~TIndexesSetAside() {
  try {
    Rebuild();
  } catch (const Exception&) {
    // Only when the transaction is failing anyway: undoing it brings them back.
  }
}

void TIndexesSetAside::Rebuild() {
  while (!m_statements.isEmpty()) {
    // One the undoing of the transaction already brought back is left as it is.
    TPreparedStatement exists(
        m_db,
        SqliteStatement{QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1"),
                        {m_names.constFirst()}});
    if (!exists.Step()) m_db.ExecuteNativeSQL(m_statements.constFirst());
    m_statements.removeFirst();
    m_names.removeFirst();
  }
}
