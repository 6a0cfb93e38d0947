#pragma once
// The rules of the teachers' form.

class TSQLDataSet;

namespace TeacherRules {

// Before posting: a teacher with an IBAN has the bank data checked (a doubtful IBAN
// only warns; a sound one requires the holder's name).
void CheckBankData(TSQLDataSet& dataSet);

// Registers the teachers' rules on their data object.
void RegisterRules();

}  // namespace TeacherRules
