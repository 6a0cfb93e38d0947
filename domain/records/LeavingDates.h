#pragma once
// Before an invoice run: active enrolments whose leaving date has come may be
// deactivated first (with their billing concepts), in a transaction of their own.

#include "domain/dispatch/GridKeys.h"
#include "platform/core/DayDate.h"

class TDataBaseZUL;

namespace LeavingDates {

// Counts the active enrolments of the current centre and of `students` whose
// leaving date is on or before `date`, and asks. Cancel, or refusing the result of
// the deactivation: false (the run must not start). No: true, nothing changed.
// Yes: deactivates them, and true once the person accepts the result.
bool CompruebaBajasMatriculas(TDataBaseZUL& db, TDateTime date, const TArrayOfInteger& students);

}  // namespace LeavingDates
