#pragma once
// The billing-concept form while a person works on it: the amounts follow the field
// typed (price, units, discount, VAT, base, total or a tariff chosen), and the
// form tells what kind of concept the record is and which fields may be changed.

class TField;
class TSQLDataSet;
class TZULForm;

namespace ConceptForm {

// The kinds of concept; an inherited concept takes course and group from its parent.
struct TConceptKind {
  bool inherited = false;  // a copy that follows its parent
  int course = 0;          // a course's concept (or a copy of one)
  int group = 0;           // a group's concept (or a copy of one)
  bool enrolment = false;  // the concept belongs to an enrolment
  bool tariff = false;     // its price comes from a tariff
};
TConceptKind KindOf(TSQLDataSet& dataSet);

// While the record is being modified: works out the amounts again from the field
// that changed; other fields change nothing.
void RecalculateAmounts(TSQLDataSet& dataSet, const TField& changed);

// The label "ZULlblTipoConcepto", the editable fields and the check box
// "ZULcbConceptoActivo" of the form for the kind of concept.
void ShowConceptKind(TZULForm* form, const TConceptKind& kind);

// The data-change rule: the amounts, then the form, under the data-change guard.
void DataChange(TSQLDataSet& dataSet, const TField* changed, TZULForm* form);

}  // namespace ConceptForm
