/*
 * Moves the four calling objects between the framework's parameters and a TProcedureContext.
 * Calling reads them and turns whatever the dataset slot holds into a dataset through DataSetOf.
 * Publish writes them back. Record prefers the calling query's dataset over the button's.
 */
#include "platform/zul/TProcedureContext.h"

#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

TProcedureContext TProcedureContext::Calling() {
  const TParametres& params = Parametres();
  TProcedureContext context;
  context.form = params.GetObjectAs<TZULForm>(PRM::ZULForm);
  context.query = params.GetObjectAs<TQuerySQL>(PRM::TQuerySQL);
  context.grid = params.GetObjectAs<TDBGrid>(PRM::DBGrid);
  // The dataset slot is read as a plain object and resolved here, so a query, data source or grid
  // stored there still yields a dataset.
  context.dataSet = DataSetOf(params.GetObject(PRM::DataSet));
  return context;
}

void TProcedureContext::Publish() const {
  TParametres& params = Parametres();
  params.SetObject(PRM::TQuerySQL, query);
  params.SetObject(PRM::DBGrid, grid);
  params.SetObject(PRM::DataSet, dataSet);
  params.SetObject(PRM::ZULForm, form);
}

TSQLDataSet* TProcedureContext::QueryDataSet() const { return query != nullptr ? query->DataSet() : nullptr; }

TSQLDataSet* TProcedureContext::Record() const {
  if (TSQLDataSet* queried = QueryDataSet()) return queried;
  return dataSet;
}

// Tried in this order. A dataset is returned as it is; for a query, data source or grid, its own
// DataSet() is returned, and that may itself be nullptr.
TSQLDataSet* TProcedureContext::DataSetOf(QObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* found = qobject_cast<TSQLDataSet*>(object)) return found;
  if (auto* query = qobject_cast<TQuerySQL*>(object)) return query->DataSet();
  if (auto* source = qobject_cast<TDataSource*>(object)) return source->DataSet();
  if (auto* grid = qobject_cast<TDBGrid*>(object)) return grid->DataSet();
  return nullptr;
}
