#pragma once
// The rules of the teachers' form.

class TSQLDataSet;

namespace TeacherRules {

// Before posting: a teacher with an IBAN has the bank data checked (a doubtful IBAN
// only warns; a sound one requires the holder's name).
void CheckBankData(TSQLDataSet& dataSet);

// Registers the teachers' rules on their data object; a post needs an open
// transaction, and a deletion (after a question that defaults to No) leaves the
// teacher's groups without teacher.
void RegisterRules();

}  // namespace TeacherRules
