/*
 * Inserts buffered rows through statements of the form built in the constructor, flushing whenever
 * a full batch of values has gathered.
 */
#include "App/CodiComu/import/BatchedInsert.h"

#include <algorithm>

#include "App/CodiComu/BoundSql.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TPreparedStatement.h"

TInsercionPorLotes::TInsercionPorLotes(TDataBaseZUL& db, const QString& table, const QStringList& fields,
                                       int rowsPerStatement)
    : m_db(db), m_fields(fields.size()), m_rowsPerStatement(std::max(1, rowsPerStatement)) {
  m_head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + fields.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES ");
  QStringList marks;
  for (qsizetype i = 0; i < fields.size(); ++i) marks << QStringLiteral("?");
  m_row = u'(' + marks.join(QStringLiteral(", ")) + u')';
  m_fullSql = Sql(m_rowsPerStatement);
  m_pending.reserve(m_fields * m_rowsPerStatement);
}

TInsercionPorLotes::~TInsercionPorLotes() = default;

QString TInsercionPorLotes::Sql(int rows) const {
  QString sql = m_head;
  for (int i = 0; i < rows; ++i) sql += (i ? QStringLiteral(", ") : QString()) + m_row;
  return sql;
}

void TInsercionPorLotes::Inserta(const QVariantList& values) {
  if (values.size() != m_fields)
    throw Exception(
        QStringLiteral("Error interno: %1 valores para %2 campos").arg(values.size()).arg(m_fields));
  // Texts, doubles and empty values bind as they are; the rest are converted.
  for (const QVariant& value : values) {
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::Double || !value.isValid()) {
      m_pending << value;
    } else {
      m_pending << ParametreSQL(m_db, value);
    }
  }
  // Values arrive a whole row at a time, so the count reaches a full batch exactly.
  if (m_pending.size() == m_fields * m_rowsPerStatement) Flush();
}

void TInsercionPorLotes::Flush() {
  if (m_pending.isEmpty()) return;
  const int rows = static_cast<int>(m_pending.size() / m_fields);
  try {
    // A partial batch, such as the last one, runs its own statement for that many rows; full
    // batches reuse the statement prepared the first time.
    if (rows != m_rowsPerStatement) {
      m_db.ExecuteBound(Sql(rows), m_pending);
    } else if (m_full) {
      m_full->Rebind(m_pending);
      m_full->Run();
    } else {
      m_full = std::make_unique<TPreparedStatement>(m_db, SqliteStatement{m_fullSql, m_pending});
      m_full->Run();
    }
  } catch (Exception& e) {
    e.SetMessage(QStringLiteral("Error al insertar registros:\n") + e.Message());
    // The failed rows are dropped, so a later Flush does not try them again.
    m_pending.clear();
    throw;
  }
  m_pending.clear();
}
