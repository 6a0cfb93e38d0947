/*
 * Builds the multi-row INSERT text once from the table and field names, then writes pre-encoded
 * rows in chunks of `m_rowsPerStatement` rows. Full chunks all go through one prepared statement
 * kept in `m_full`, and a shorter tail gets a statement sized to it. Any Exception from preparing
 * or running a chunk is rethrown with a Spanish prefix naming the insert.
 */
#include "services/import/BatchedInsert.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TEncodedParams.h"
#include "platform/zul/TPreparedStatement.h"

TBatchedInsert::TBatchedInsert(TDataBaseZUL& db, const QString& table, const QStringList& fields,
                               int rowsPerStatement)
    : m_db(db), m_fields(fields.size()), m_rowsPerStatement(std::max(1, rowsPerStatement)) {
  m_head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + fields.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES ");
  QStringList marks;
  for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
  m_row = u'(' + marks.join(QStringLiteral(", ")) + u')';
}

TBatchedInsert::~TBatchedInsert() = default;

QString TBatchedInsert::Sql(int rows) const {
  QString sql = m_head;
  // With two fields, Sql(2) gives "INSERT INTO t (a, b) VALUES (?, ?), (?, ?)".
  for (int i = 0; i < rows; ++i) sql += (i ? QStringLiteral(", ") : QString()) + m_row;
  return sql;
}

void TBatchedInsert::Inserta(const TEncodedParams& rows) {
  // A zero field count would make the modulo divide by zero, and a partial row would shift every
  // later value into the wrong column.
  if (m_fields == 0 || rows.Size() % m_fields != 0)
    throw Exception(
        QStringLiteral("Error interno: %1 valores para filas de %2 campos").arg(rows.Size()).arg(m_fields));
  const qsizetype full = m_fields * m_rowsPerStatement;
  qsizetype from = 0;
  try {
    // With 3 fields and 16 rows per statement, full is 48; 105 values run chunks at 0 and 48,
    // leaving from = 96 and a 3-row tail of 9 values.
    for (; rows.Size() - from >= full; from += full) {
      // Prepared lazily on the first full chunk and kept across later Inserta calls.
      if (!m_full)
        m_full = std::make_unique<TPreparedStatement>(
            m_db, SqliteStatement{Sql(m_rowsPerStatement), QVariantList(full)});
      m_full->Rebind(rows, from);
      m_full->Run();
    }
    if (from < rows.Size()) {
      // The rows left, fewer than a full statement takes, through the statement cache.
      const auto left = static_cast<int>((rows.Size() - from) / m_fields);
      TPreparedStatement last(m_db, SqliteStatement{Sql(left), QVariantList(left * m_fields)});
      last.Rebind(rows, from);
      last.Run();
    }
  } catch (Exception& e) {
    e.SetMessage(QStringLiteral("Error al insertar registros:\n") + e.Message());
    throw;
  }
}
