/*
 * Translates a Jet query, runs every statement but the last at once, and reads the last one row by
 * row through a TDataSetFetcher. Column names and types are taken from the prepared statement
 * before any row is fetched. Rows reach the fetcher's callback: the one Next asked for replaces
 * m_row, and any other read is queued in m_ahead, which Next drains first so the order is kept.
 */
#include "platform/zul/TForwardQuery.h"

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataSetFetcher.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/dialect/JetTranslator.h"

TForwardQuery::TForwardQuery(TDataBaseZUL& db, const QString& jetSql) {
  const JetTranslation translation = JetTranslator::Translate(jetSql);
  if (translation.statements.empty()) throw EDatabaseError(QStringLiteral("La consulta está vacía"));
  // For three statements this runs the first two, in order, before the third is prepared; a single
  // statement runs nothing here.
  for (size_t s = 0; s + 1 < translation.statements.size(); ++s)
    TPreparedStatement(db, translation.statements[s]).Run();
  auto statement = std::make_unique<TPreparedStatement>(db, translation.statements.back());
  const int columns = statement->ColumnCount();
  for (int c = 0; c < columns; ++c) {
    const TResultColumn column = statement->Column(c);
    m_names.push_back(column.name);
    // m_types is given to the fetcher by address, so it must be complete before the fetcher exists
    // and stay unchanged while it lives.
    m_types.push_back(FromDeclaredType(column.declaredType).type);
  }
  // The row read in its turn takes the place of the current one, whose storage the
  // next read reuses.
  m_fetcher = std::make_unique<TDataSetFetcher>(db, std::move(statement), &m_types,
                                                [this](TDataSetFetcher::Row&& row) {
                                                  // m_wanted is true only inside Next's call to
                                                  // FetchOne, so a row read at any other time goes to
                                                  // the queue.
                                                  if (m_wanted) {
                                                    m_wanted = false;
                                                    std::swap(m_row, row);
                                                  } else {
                                                    m_ahead.push_back(std::move(row));
                                                  }
                                                });
}

TForwardQuery::~TForwardQuery() = default;

bool TForwardQuery::Next() {
  if (!m_ahead.empty()) {
    m_row = std::move(m_ahead.front());
    m_ahead.pop_front();
    return true;
  }
  m_wanted = true;
  // After the last row m_fetcher is null, so later calls return false without reading.
  const bool read = m_fetcher && m_fetcher->FetchOne();
  m_wanted = false;
  if (!read) {
    m_fetcher.reset();
    m_row.clear();
  }
  return read;
}

int TForwardQuery::FieldIndex(const QString& name) const {
  for (size_t c = 0; c < m_names.size(); ++c) {
    // With duplicate names the first column matching wins.
    if (m_names[c].compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(c);
  }
  throw EDatabaseError(QStringLiteral("No se ha encontrado el campo «%1»").arg(name));
}
