#pragma once
// The rules of the enrolments' form.

class TField;
class TSQLDataSet;

namespace EnrolmentRules {

// While an enrolment is being edited, choosing a student copies the student's code
// into the enrolment number. Clearing the student leaves the number; other fields,
// whole-record changes and changes made while the data-change guard is held do nothing.
void TakeStudentCode(TSQLDataSet& dataSet, const TField* changed);

// Before posting an enrolment: an open transaction, an active group for an active
// enrolment, student and group of the enrolment's centre, and, when the new group
// belongs to another course than the stored one, the person's agreement (the
// enrolment loses its grades and concepts of the old course).
void CheckBeforePost(TSQLDataSet& dataSet);

// After posting: the enrolment's inherited concepts follow its group and the group's
// course (none while the enrolment is inactive).
void AlignAfterPost(TSQLDataSet& dataSet);

// Registers the enrolments' rules: an inactive enrolment cannot be edited, the
// student's code follows the student chosen, the post rules above, and deletion
// after a question that defaults to No.
void RegisterRules();

}  // namespace EnrolmentRules
