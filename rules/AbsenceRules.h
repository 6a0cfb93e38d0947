#pragma once
// The rules of the absences form: a new absence is of the day being entered, neither
// justified nor dealt with; a saved one is normalised (whole day, times on it and in
// order) and may not overlap another of its enrolment that day.

#include <QString>

namespace AbsenceRules {

// "Ya existe una falta de asistencia para la matrícula\nque concuerda con la fecha y
// horarios especificados".
QString SolapadaMessage();

void RegisterRules();

}  // namespace AbsenceRules
