#pragma once
// The controls of a data form that follow its record's active flag: the button
// "ZULsbAltaBaja" offers the change the record would take and is usable only while
// nothing is being edited; the data controls are read-only on an inactive record
// (until it is reactivated) except while a new one is typed.

#include "domain/records/Activation.h"

class TSQLDataSet;
class TZULForm;

namespace ActivationControls {

// Brings the form's controls into line with its record, a record of `entidad`.
void Refresh(TZULForm& form, TSQLDataSet& dataSet, TEntidadActiva entidad);

// On the state changes of the centres, courses, groups, enrolments and teachers
// forms and when any of them, or the students form, moves to another record.
void RegisterRules();

}  // namespace ActivationControls
