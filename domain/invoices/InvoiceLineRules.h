#pragma once
// The rules of the invoice lines' form: the invoice must be changeable, the amounts
// follow the field typed, and the header's totals are recalculated after every saved
// or deleted line.

class TDataSource;
class TField;
class TSQLDataSet;
class TZULForm;

namespace InvoiceLineRules {

void AntesDeEditar(TSQLDataSet& dataSet);
// One unit, no discount, no price and the default VAT unless one is given.
void AfterInsert(TSQLDataSet& dataSet);
void BeforePost(TSQLDataSet& dataSet);
void AfterPost(TSQLDataSet& dataSet);
// Remembers the line's invoice, which AFTERDELETE recalculates.
void BeforeDelete(TSQLDataSet& dataSet);
void AfterDelete(TSQLDataSet& dataSet);
// The unlink button "ZULsbQuitarEnlaceConcepto": enabled while nothing is being
// modified and the line bills a concept.
void StateChanged(TSQLDataSet& dataSet);
// Without a field: the descriptive fields are editable only on a line without an
// enrolment; with an amount field, the other amounts follow it.
void DataChange(TSQLDataSet& dataSet, const TField* changed, TZULForm* form);

void RegisterRules();

}  // namespace InvoiceLineRules
