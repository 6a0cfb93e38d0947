#pragma once
// A form's query object: its dataset over the form's SQL, its data source, and
// RefrescaSQL, which re-runs the query and comes back to the same record. The list
// may be narrowed by named filters: conditions the program builds (never typed
// text), AND-ed to the form's own SQL, each with the caption a person reads.

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class TDataBaseZUL;
class TProcedureZUL;
class TSQLDataSet;
class TDataSource;

// A list filter: its name (how the program finds it again), the caption shown over
// the list ("Centro: (01) Academia Norte") and its Jet condition.
struct TListFilter {
  QString name;
  QString caption;
  QString condition;
};

class TQuerySQL : public QObject {
  Q_OBJECT
public:
  TQuerySQL(TDataBaseZUL* database, const QString& jetSql, int dataObjectId, TProcedureZUL* procedures,
            QObject* parent = nullptr);
  ~TQuerySQL() override;

  TSQLDataSet* DataSet() const { return m_dataSet; }
  TDataSource* DataSource() const { return m_dataSource; }
  int DataObjectId() const;

  void Open();
  // Re-runs the query; the current record stays current when it still exists.
  void RefrescaSQL();

  // The form's own SQL, without the filters.
  const QString& BaseSQL() const { return m_baseSql; }
  // Sets (or replaces, by name without regard to case) a filter, and re-reads the
  // list when it is open. A condition the query cannot take leaves the filters and
  // the list as they were and raises. Refused while a record is being changed.
  void SetFilter(const QString& name, const QString& caption, const QString& condition);
  // Removes a filter (nothing when absent) and re-reads the list when open.
  void RemoveFilter(const QString& name);
  void ClearFilters();
  const QVector<TListFilter>& Filters() const { return m_filters; }
  bool HasFilter(const QString& name) const;

signals:
  // The filters changed (the list was re-read).
  void filtersChanged();

private:
  void ApplyFilters(const QVector<TListFilter>& filters);

  QString m_baseSql;
  QVector<TListFilter> m_filters;
  TSQLDataSet* m_dataSet;     // owned through the QObject tree
  TDataSource* m_dataSource;  // likewise
};
