/*
 * Wraps a form's SQL in a read-write dataset and a data source, both children of the query, and
 * narrows that dataset with named filters. SetFilter, RemoveFilter and ClearFilters each build a
 * new filter list and hand it to ApplyFilters. ApplyFilters rebuilds the dataset's SQL from the
 * base SQL and the conditions and reopens it when it was open. Only then does it store the list
 * and emit filtersChanged.
 */
#include "platform/zul/TQuerySQL.h"

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/dialect/JetQueryShapes.h"

TQuerySQL::TQuerySQL(TDataBaseZUL* database, const QString& jetSql, int dataObjectId,
                     TProcedureZUL* procedures, QObject* parent)
    : QObject(parent),
      m_baseSql(jetSql),
      m_dataSet(new TSQLDataSet(database, jetSql, this, TOpenMode::ReadWrite)),
      m_dataSource(new TDataSource(m_dataSet, this)) {
  // The dataset is given the query as its QObject parent, so it is deleted together with the
  // query.
  m_dataSet->setParent(this);
  m_dataSet->SetDataObjectId(dataObjectId);
  m_dataSet->SetProcedures(procedures);
}

TQuerySQL::~TQuerySQL() = default;

int TQuerySQL::DataObjectId() const { return m_dataSet->DataObjectId(); }

void TQuerySQL::Open() { m_dataSet->Open(); }

void TQuerySQL::RefrescaSQL() {
  if (m_dataSet->Active()) {
    m_dataSet->Refresh();
  } else {
    m_dataSet->Open();
  }
}

bool TQuerySQL::HasFilter(const QString& name) const {
  for (const TListFilter& filter : m_filters) {
    if (filter.name.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void TQuerySQL::SetFilter(const QString& name, const QString& caption, const QString& condition) {
  QVector<TListFilter> filters = m_filters;
  bool replaced = false;
  // Every entry whose name matches is replaced, not only the first, and each takes the name in the
  // case given now.
  for (TListFilter& filter : filters) {
    if (filter.name.compare(name, Qt::CaseInsensitive) == 0) {
      filter = {name, caption, condition};
      replaced = true;
    }
  }
  if (!replaced) filters.append({name, caption, condition});
  ApplyFilters(filters);
}

void TQuerySQL::RemoveFilter(const QString& name) {
  QVector<TListFilter> filters = m_filters;
  const auto removed = filters.removeIf(
      [&](const TListFilter& filter) { return filter.name.compare(name, Qt::CaseInsensitive) == 0; });
  // When no filter had the name, nothing is re-read and no signal is sent.
  if (removed > 0) ApplyFilters(filters);
}

void TQuerySQL::ClearFilters() {
  if (!m_filters.isEmpty()) ApplyFilters({});
}

void TQuerySQL::ApplyFilters(const QVector<TListFilter>& filters) {
  if (m_dataSet->Modifying()) {
    throw EDatabaseError(
        QStringLiteral("Guarde o cancele los cambios del registro antes de filtrar la lista"));
  }
  QStringList conditions;
  for (const TListFilter& filter : filters) conditions << filter.condition;
  const QString sql = JetQueryShapes::Narrowed(m_baseSql, conditions);
  // On a closed dataset only the SQL changes; the new filters take effect at its next Open.
  const bool wasOpen = m_dataSet->Active();
  const QString previous = m_dataSet->SQL();
  m_dataSet->SetSQL(sql);  // the person's order stays
  if (wasOpen) {
    // When the narrowed SQL fails to open, the previous SQL is put back and reopened, and the
    // error is rethrown. m_filters stays as it was and filtersChanged is not emitted.
    try {
      m_dataSet->Open();
    } catch (...) {
      // The list the person had stays, in the order they chose.
      m_dataSet->SetSQL(previous);
      m_dataSet->Open();
      throw;
    }
  }
  // Reached only when the new SQL was set, and opened if the list was open.
  m_filters = filters;
  emit filtersChanged();
}
