#pragma once
// The attendance window's launch and its work as headless cores ("lumatool run"):
// kFaltasNuevaFalta adds an absence to an enrolment, kFaltasBorraFalta deletes one;
// both report the enrolment's absences of the day afterwards.

#include <QLatin1StringView>
#include <QString>

struct TProcessDefinition;

namespace AttendanceCores {

inline constexpr QLatin1StringView kFaltasNuevaFalta{"FALTAS_NUEVA_FALTA"};
inline constexpr QLatin1StringView kFaltasBorraFalta{"FALTAS_BORRA_FALTA"};

// The arguments of the attendance window: "IDMatriculaT02" (the calling enrolment),
// "Fecha" (the parameter "PRMFechaIntroduccionFaltas", now without it) and
// "Quitar" (removing absences instead of adding them).
inline const QString kEnrolmentArgument = QStringLiteral("IDMatriculaT02");
inline const QString kDateArgument = QStringLiteral("Fecha");
inline const QString kRemovingArgument = QStringLiteral("Quitar");

// The attendance window on the calling enrolment, adding absences or removing them.
TProcessDefinition AddAbsenceProcess();
TProcessDefinition DeleteAbsenceProcess();

}  // namespace AttendanceCores
