/*
 * Resolves the database a rule acts on. The dataset and run forms raise EDatabaseError when there
 * is none, while the context and form forms fall back to the default database.
 */
#include "domain/dispatch/RuleDataBase.h"

#include "domain/dispatch/ProcessCores.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace RuleDataBase {

namespace {

TDataBaseZUL& Required(TDataBaseZUL* db) {
  if (db == nullptr) throw EDatabaseError(QStringLiteral("No hay ninguna base de datos abierta"));
  return *db;
}

}  // namespace

TDataBaseZUL& Of(const TSQLDataSet& dataSet) { return Required(dataSet.Database()); }

TDataBaseZUL& Of(const TProcessRun& run) { return Required(run.db); }

TDataBaseZUL& Of(const TProcedureContext& context) {
  // A record without a database falls through to the default database.
  if (const TSQLDataSet* record = context.Record(); record != nullptr && record->Database() != nullptr)
    return *record->Database();
  // The application file's procedures run on the database its forms were built on.
  return DefaultDataBase::Required();
}

TDataBaseZUL& Of(TZULForm& form) {
  // A context built from the form and its query resolves like a procedure the form calls.
  TProcedureContext context;
  context.form = &form;
  context.query = form.Query();
  return Of(context);
}

}  // namespace RuleDataBase
