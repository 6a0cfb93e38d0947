/*
 * Each event procedure reads its identifier and target from fixed argument positions, then runs
 * copies of the rule rows EventRules returns for that identifier. A missing or wrongly typed
 * argument makes the target nullptr, and the procedure then returns without running any rules.
 */
#include "domain/dispatch/EventDispatch.h"

#include "domain/dispatch/EventArgs.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TZULForm.h"

namespace EventDispatch {

// The rows are copied before they run: a rule may add or remove rows while it runs.
// A rule that raises stops the rows after it.

void DataSetEvent(TDataSetEvent event, const QVariantList& args) {
  const int id = EventArgs::Integer(args.value(2));
  TSQLDataSet* dataSet = EventArgs::DataSetOf(EventArgs::Object(args.value(3)));

  if (event == TDataSetEvent::BeforeInsert) {
    // The new-record check runs before the dataset is tested, so it is called even with a null
    // dataset and must cope with one.
    if (const TNewRecordCheck check = EventRules::NewRecordCheck()) check(dataSet, id);
  }
  if (dataSet == nullptr) return;
  for (const TDataSetRule& rule : EventRules::Rules(event, id)) rule(*dataSet, id);
}

void DataChange(const QVariantList& args) {
  const int id = EventArgs::Integer(args.value(2));
  auto* source = qobject_cast<TDataSource*>(EventArgs::Object(args.value(3)));
  if (source == nullptr) return;
  TField* field = EventArgs::Field(args.value(4), source->DataSet());
  for (const TDataChangeRule& rule : EventRules::DataChangeRules(id)) rule(*source, field, id);
}

void FormEvent(TFormEvent event, const QVariantList& args) {
  auto* form = qobject_cast<TZULForm*>(EventArgs::Object(args.value(0)));
  const int value = EventArgs::Integer(args.value(1));
  const int id = EventArgs::Integer(args.value(2));
  if (form == nullptr) return;
  // Grid setup runs only on creation with a positive value and a positive identifier. It runs
  // before the form rules of that identifier.
  if (event == TFormEvent::Create && value > 0 && id > 0) {
    if (const TFormRule setup = EventRules::GridSetup()) setup(*form, value, id);
  }
  for (const TFormRule& rule : EventRules::Rules(event, id)) rule(*form, value, id);
}

}  // namespace EventDispatch
