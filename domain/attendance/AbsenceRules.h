#pragma once
// The rules of the absences form: a new absence is of the day being entered, neither
// justified nor dealt with; a saved one is normalised (whole day, times on it and in
// order) and may not overlap another of its enrolment that day.

#include <QString>

class TZULForm;

namespace AbsenceRules {

// "Ya existe una falta de asistencia para la matrícula\nque concuerda con la fecha y
// horarios especificados".
QString OverlappingAbsenceMessage();

// The absences list's form (303): its date picker "ZULdtpFechaAsignacionFaltas"
// shows the day being entered, and a day picked there becomes it.
void ConfigureAbsenceDate(TZULForm& form);

void RegisterRules();

}  // namespace AbsenceRules
