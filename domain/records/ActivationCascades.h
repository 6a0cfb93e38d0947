#pragma once
// What activating or deactivating a record does to the records that depend on it.
// Deactivation goes down: a centre's active courses, a course's groups, a group's
// or a student's enrolments; an enrolment loses its billing concepts, a course its
// own concepts and the editing of its report cards, a teacher the groups it taught.
// Activation never goes down: each dependant is activated on its own, and only
// under an active parent. Every change but a centre's leaves an automatic incident.
// The writes run in the caller's transaction.

class TDataBaseZUL;

namespace Activation {

void CambiaActivoCentro(TDataBaseZUL& db, int id, bool valor);
void CambiaActivoCurso(TDataBaseZUL& db, int id, bool valor);
void CambiaActivoGrupo(TDataBaseZUL& db, int id, bool valor);
// With reaplicar, an activated enrolment receives the concepts of its course and
// group at once. An active enrolment has no leaving date; a deactivated one keeps
// the date it has, or gets today's.
void CambiaActivaMatricula(TDataBaseZUL& db, int id, bool valor, bool reaplicar);
void CambiaActivoAlumno(TDataBaseZUL& db, int id, bool valor);
void CambiaActivoProfesor(TDataBaseZUL& db, int id, bool valor);

}  // namespace Activation
