#pragma once
// Report definitions whose queries would change the school's file, and two students
// they would delete, rename or outnumber: each must be refused before it runs, at
// import and again at print, leaving the file as it was.

#include <QByteArray>
#include <QString>

class TDataBaseZUL;

struct TWritingReport {
  const char* what;    // the case, for the failure message
  const char* master;  // "{where}" stands for the condition
  const char* detail;  // "" when none
};

inline constexpr TWritingReport kWritingReports[] = {
    {"DELETE", "DELETE FROM T01Alumnos WHERE {where}", ""},
    {"UPDATE", "UPDATE T01Alumnos SET NombreT01 = 'Borrado' WHERE {where}", ""},
    {"INSERT", "INSERT INTO T01Alumnos (NombreT01) VALUES ('Intrusa')", ""},
    {"DROP", "DROP TABLE T01Alumnos", ""},
    {"CREATE", "CREATE TABLE Intrusa (a)", ""},
    {"ATTACH", "ATTACH 'otra.db' AS otra", ""},
    {"PRAGMA x=y", "PRAGMA user_version = 7", ""},
    {"two statements", "SELECT * FROM T01Alumnos WHERE {where}; DELETE FROM T01Alumnos", ""},
    {"a CTE that writes",
     "WITH t AS (SELECT IDAlumnoT01 FROM T01Alumnos) DELETE FROM T01Alumnos WHERE IDAlumnoT01 IN (SELECT * "
     "FROM t)",
     ""},
    {"VACUUM INTO", "VACUUM INTO 'copia.db'", ""},
    {"transaction control", "BEGIN", ""},
    {"a detail that deletes", "SELECT * FROM T01Alumnos WHERE {where}",
     "DELETE FROM T01Alumnos WHERE IDAlumnoT01 = :IDAlumnoT01"},
    {"a detail that updates", "SELECT * FROM T01Alumnos WHERE {where}",
     "UPDATE T01Alumnos SET NombreT01 = 'Borrado' WHERE IDAlumnoT01 = :IDAlumnoT01"},
};

// A list report named "Malo" (kind 104) with those queries and one band.
QByteArray WritingReportDefinition(const TWritingReport& report);
// The same for any queries.
QByteArray ListDefinition(const QString& name, const QString& master, const QString& detail = QString());

// Adds two students, Ana and Eva.
void WriteTwoStudents(TDataBaseZUL& db);
// What stands of the school's file: the students' names, the tables and the file's
// user version ("Ana Eva" and nothing else when nothing changed).
QString SchoolState(TDataBaseZUL& db);
