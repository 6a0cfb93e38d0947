#pragma once
// The attendance window's work as headless cores ("lumatool run"): "FALTAS_NUEVA_FALTA"
// adds an absence to an enrolment, "FALTAS_BORRA_FALTA" deletes one; both report the
// enrolment's absences of the day afterwards.

namespace AttendanceCores {

void RegisterProcesses();

}  // namespace AttendanceCores
