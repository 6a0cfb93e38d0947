#pragma once
// What a new record starts with, and the centre check of an enrolment: a new student
// or enrolment belongs to the current centre; a new enrolment starts today
// ("Fecha de alta"), in the school year under way, and takes the school's numbering
// ("2025-0001": year, dash, a sequence of four digits per year) when the existing
// enrolments follow it; an enrolment made from a student's record is that student's.

#include <QDate>
#include <QString>

class TDataBaseZUL;
class TSQLDataSet;

namespace NewRecordDefaults {

// The school year a day falls in, starting in September: "2026/2027".
QString SchoolYear(const QDate& day);
// The number of the next enrolment of a school year that starts in `year`
// ("2026-0004"), or an empty text when the latest numbered enrolment does not follow
// the pattern (the numbering stays the student's code).
QString NextEnrolmentNumber(TDataBaseZUL& db, int year);
bool UsesYearNumbering(TDataBaseZUL& db);

// AFTERINSERT of students and enrolments (the fields a rule or the person set already stay).
void NewStudent(TSQLDataSet& dataSet);
void NewEnrolment(TSQLDataSet& dataSet, const QDate& today = QDate::currentDate());

// Refuses to enrol a student of one centre in a group of another, naming both:
// "El alumno es del centro (01) Academia Norte y el grupo del centro (02) Academia
// Sur...". Records without a centre are not compared.
void RequireStudentAndGroupInOneCentre(TDataBaseZUL& db, int student, int group);

// "MATRICULAR_ALUMNO", the students list's "Nueva matrícula…": the enrolments' form
// (NodeForms) on a new enrolment of the calling list's current student.
inline constexpr QLatin1StringView kEnrolStudentProcedure{"MATRICULAR_ALUMNO"};
void EnrolStudent();

}  // namespace NewRecordDefaults
