#pragma once
// The rules of the billing concepts' forms: what a concept must hold to be saved,
// its inherited copies kept in step with it, and what may not be deleted.

class TSQLDataSet;

namespace ConceptRules {

void AntesDeEditar(TSQLDataSet& dataSet);
// A new concept: one unit, no discount, the default VAT unless one is given.
void AfterInsert(TSQLDataSet& dataSet);
void BeforePost(TSQLDataSet& dataSet);
// A concept of a course, group or template reaches (or updates) its copies.
void AfterPost(TSQLDataSet& dataSet);
void BeforeDelete(TSQLDataSet& dataSet);
// The duplicate button of the form is usable only while nothing is being modified.
void StateChanged(TSQLDataSet& dataSet);

// Registers the concepts' rules, their form's data change, the duplicate button and
// the list grids' colours.
void RegisterRules();

}  // namespace ConceptRules
