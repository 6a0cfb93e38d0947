#pragma once
// The database a rule works on, taken from what called it: an event's dataset, a
// process run, or the calling form of a procedure of the application file.

class TDataBaseZUL;
class TSQLDataSet;
struct TProcedureContext;
struct TProcessRun;
class TZULForm;

namespace RuleDataBase {

// The dataset's own database; raises "No hay ninguna base de datos abierta" when it has
// none.
TDataBaseZUL& Of(const TSQLDataSet& dataSet);
// The run's database; raises the same when the run carries none.
TDataBaseZUL& Of(const TProcessRun& run);
// The calling record's database (the query's, else the button's dataset); a procedure
// called without one (from the menu) works on the application's database.
TDataBaseZUL& Of(const TProcedureContext& context);
// The database of a form's query, as for a procedure the form calls.
TDataBaseZUL& Of(TZULForm& form);

}  // namespace RuleDataBase
