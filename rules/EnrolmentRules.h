#pragma once
// The rules of the enrolments' form.

class TField;
class TSQLDataSet;

namespace EnrolmentRules {

// While an enrolment is being edited, choosing a student copies the student's code
// into the enrolment number. Clearing the student leaves the number; other fields,
// whole-record changes and changes made while the data-change guard is held do nothing.
void TakeStudentCode(TSQLDataSet& dataSet, const TField* changed);

// Registers the enrolments' rules: an inactive enrolment cannot be edited, and the
// student's code follows the student chosen.
void RegisterRules();

}  // namespace EnrolmentRules
