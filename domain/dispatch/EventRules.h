#pragma once
// The dispatch tables of the framework's events: for each event and data-object
// identifier, an ordered list of rules. The rules of the data forms plug in by adding
// a row; an identifier without rows does nothing. The rows of one identifier run in
// the order they were registered; a rule that raises stops the ones after it and the
// framework cancels the operation.
//
// A rule may carry a name: registering a name that the event and identifier already
// hold replaces that rule in its place, so registering the program's rules again
// (a second start in the same process) does not run them twice. Unnamed rules always
// add a row.
//
// Two hooks run before the rows: the new-record check of BEFOREINSERT (every
// identifier) and the grid set-up of form creation. A hook set again replaces the
// previous one.
//
// An AFTERPOST rule knows whether the record written was new from the dataset
// itself (TSQLDataSet::PostStartState), which a rule posting another dataset in
// the middle of the post does not change.

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/zul/TSQLDataSet.h"

class TDataSource;
class TField;
class TZULForm;

enum class TFormEvent { Create, Destroy };

// Dataset events: the dataset and the identifier that raised them.
using TDataSetRule = std::function<void(TSQLDataSet& dataSet, int id)>;
// Data change: the form's data source and the changed field, nullptr when the
// current record changed as a whole.
using TDataChangeRule = std::function<void(TDataSource& source, TField* field, int id)>;
// Form events: the form and the framework's second integer.
using TFormRule = std::function<void(TZULForm& form, int value, int id)>;
// The BEFOREINSERT check that runs for every identifier; the dataset may be absent.
using TNewRecordCheck = std::function<void(TSQLDataSet* dataSet, int id)>;

namespace EventRules {

void Register(TDataSetEvent event, int id, TDataSetRule rule);
void Register(TDataSetEvent event, int id, const QString& name, TDataSetRule rule);
void Register(TDataSetEvent event, std::initializer_list<int> ids, const TDataSetRule& rule);
void Register(TDataSetEvent event, std::initializer_list<int> ids, const QString& name,
              const TDataSetRule& rule);
void RegisterDataChange(int id, TDataChangeRule rule);
void RegisterDataChange(int id, const QString& name, TDataChangeRule rule);
void RegisterDataChange(std::initializer_list<int> ids, const TDataChangeRule& rule);
void Register(TFormEvent event, int id, TFormRule rule);
void Register(TFormEvent event, int id, const QString& name, TFormRule rule);

// Removes every row of the identifier, or only the named one; nothing when absent.
void Unregister(TDataSetEvent event, int id);
void Unregister(TDataSetEvent event, int id, const QString& name);
void UnregisterDataChange(int id);
void Unregister(TFormEvent event, int id);

// The rows of an identifier in the order they run, as a copy: a rule may add or
// remove rows while it runs, which counts from the next event on.
std::vector<TDataSetRule> Rules(TDataSetEvent event, int id);
std::vector<TDataChangeRule> DataChangeRules(int id);
std::vector<TFormRule> Rules(TFormEvent event, int id);

// BEFOREINSERT, before the identifier's rows: the current-centre check.
void SetNewRecordCheck(TNewRecordCheck check);
const TNewRecordCheck& NewRecordCheck();

// Form creation when both integers are positive, before the identifier's rows.
void SetGridSetup(TFormRule setup);
const TFormRule& GridSetup();

// Empties every table and hook.
void Clear();

}  // namespace EventRules
