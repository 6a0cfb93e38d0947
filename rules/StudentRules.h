#pragma once
// The rules of the students' form.

#include <QVariant>

class TSQLDataSet;

namespace StudentRules {

// The lowest student code at or above `from` that no student other than `ownKey`
// (null: none excluded) holds. Codes are unique across all centres.
int NextFreeCode(int from, const QVariant& ownKey);

// Before posting a student: a new student, or one still without a code, takes the
// code of the application parameter "NuevoCodigoAlumno" (1 when missing), or the
// next free one when that code is taken, and the parameter moves past it. A code
// typed on a new record is replaced.
void AssignCode(TSQLDataSet& dataSet);

// Registers the students' rules on their data object.
void RegisterRules();

}  // namespace StudentRules
