#pragma once
// The rules of the students' form.

#include <QVariant>

class TField;
class TSQLDataSet;

class TDataBaseZUL;

namespace StudentRules {

// The lowest student code at or above `from` that no student other than `ownKey`
// (null: none excluded) holds. Codes are unique across all centres.
int NextFreeCode(TDataBaseZUL& db, int from, const QVariant& ownKey);

// Before posting a student: a new student, or one still without a code, takes the
// code of the application parameter "NuevoCodigoAlumno" (1 when missing), or the
// next free one when that code is taken, and the parameter moves past it. A code
// typed on a new record is replaced.
void AssignCode(TSQLDataSet& dataSet);

// Before posting: refuses a code that another student already holds. Codes are
// unique in the whole database, not per centre.
void CheckCodeUnique(TSQLDataSet& dataSet);

// Before posting: a related student must exist and belong to the student's centre.
void CheckRelatedCentre(TSQLDataSet& dataSet);

// Before posting a record that carries a bank account (a student, an enrolment with
// its own payment data): the IBAN in `field` is stored as StoredIban makes it (no
// blanks of the printed form, the check digits filled in), since the monthly run and
// the remittance read it in that form.
void StoreIban(TSQLDataSet& dataSet, const QString& field);

// Before editing: an inactive student cannot be changed.
void RefuseInactive(TSQLDataSet& dataSet);

// While a student is being edited, a change of the first name or the surnames
// rewrites the full name as "surnames, first name" (without the comma when one of
// the two is empty). Other fields, and whole-record changes, do nothing here.
void ComposeFullName(TSQLDataSet& dataSet, const TField* changed);

// Registers the students' rules on their data object; a post needs an open
// transaction, and a deletion (after a question that defaults to No) takes the
// student's enrolments and incidents and unlinks the student's invoices.
void RegisterRules();

}  // namespace StudentRules
