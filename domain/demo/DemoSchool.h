#pragma once
// A demo school for trying the program: two centres with courses, groups with their
// timetables and teachers, students with their bank accounts and mandates, enrolments
// that inherit the course's and the group's concepts, a few months invoiced by the
// invoice run, collected by the invoice actions, one direct-debit remittance and one
// bank return. Everything goes through the program's own cores, so the data are what
// a school that used the program would have. The same options give the same school.

#include <QString>
#include <cstdint>

class TDataBaseZUL;

struct TDemoOptions {
  int students = 40;
  std::uint32_t seed = 2014;
  int year = 2025;  // the school year starts in September of this year
  int months = 3;   // invoiced from September on (1..10)
};

// What the demo holds (counted in the file once written).
struct TDemoSummary {
  int centres = 0;
  int courses = 0;
  int groups = 0;
  int teachers = 0;
  int students = 0;
  int enrolments = 0;
  int invoices = 0;
  int collected = 0;
  int pending = 0;
  int remittances = 0;
  int returned = 0;
};

namespace DemoSchool {

// The limits of the number of students.
inline constexpr int kMinStudents = 2;
inline constexpr int kMaxStudents = 5000;

// Fills an open company database that has no school yet (raises otherwise), in one
// transaction: on error nothing is left. Questions of the cores are answered yes.
// The database is the default one and the parameters' one while it runs.
TDemoSummary Fill(TDataBaseZUL& db, const TDemoOptions& options = {});

// Counts what the database holds.
TDemoSummary Summary(TDataBaseZUL& db);

// The summary as lines "Centros: 2"...
QString SummaryText(const TDemoSummary& summary);

}  // namespace DemoSchool
