#pragma once
// The process windows that data forms open, one launch row per procedure name: what each
// needs before it opens and what it is handed (the windows of ProcessCatalogue).
// REGISTER_LIBRARY registers each name with a procedure that launches it
// (ProcessWindows::Launch).

#include <QString>
#include <vector>

#include "rules/TProcessWindowSpec.h"

namespace Launchers {

// In the order of the framework's registration table.
const std::vector<TProcessWindowSpec>& Specs();
// The launch row of a procedure (names compare without regard to case); nullptr for none.
const TProcessWindowSpec* Find(const QString& procedure);

// Launches the window of `procedure` by its row; raises when there is none.
void Launch(const QString& procedure);

// The arguments of the attendance window: "IDMatriculaT02" (the calling enrolment),
// "Fecha" (the parameter "PRMFechaIntroduccionFaltas", now without it) and
// "Quitar" (removing absences instead of adding them).
inline const QString kEnrolmentArgument = QStringLiteral("IDMatriculaT02");
inline const QString kDateArgument = QStringLiteral("Fecha");
inline const QString kRemovingArgument = QStringLiteral("Quitar");

// The argument of the duplication window: the course or the group of the calling record.
inline const QString kCourseArgument = QStringLiteral("IDCursoT03");
inline const QString kGroupArgument = QStringLiteral("IDGrupoT05");

}  // namespace Launchers
