#pragma once
// The steps of the demo school, in the order DemoSchool::Fill runs them.

#include <QDate>
#include <vector>

#include "domain/demo/DemoNames.h"
#include "domain/demo/DemoSchool.h"
#include "platform/core/DayDate.h"

class TDataBaseZUL;

struct TDemoPaymentMethods {
  int cash = 0;
  int directDebit = 0;
};

struct TDemoGroup {
  int centre = 0;
  int course = 0;
  int group = 0;
};

struct TDemoSchoolRows {
  std::vector<int> centres;
  std::vector<TDemoGroup> groups;
  std::vector<int> directDebitStudents;
};

namespace DemoSteps {

// The school year's month `index` (0: September) as year and month.
QDate Month(const TDemoOptions& options, int index);

// The payment methods (the direct-debit one gets the school's creditor data) and
// the first series.
TDemoPaymentMethods PaymentMethods(TDataBaseZUL& db, TDemoRandom& random);
int FirstSeries(TDataBaseZUL& db);

// Centres, teachers, courses with their monthly fee, groups with their timetable
// and their material, students with accounts and mandates, enrolments; the concepts
// reach the enrolments through the concept inheritance.
TDemoSchoolRows School(TDataBaseZUL& db, TDemoRandom& random, const TDemoOptions& options,
                       const TDemoPaymentMethods& methods);

// The months invoiced per centre, earlier months collected, the last month's cash
// invoices collected and the direct-debit ones of the first centre remitted, one of
// them returned by the bank.
void Billing(TDataBaseZUL& db, const TDemoOptions& options, const TDemoSchoolRows& rows,
             const TDemoPaymentMethods& methods, int series);

}  // namespace DemoSteps
