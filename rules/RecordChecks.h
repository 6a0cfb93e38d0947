#pragma once
// The checks the data rules share: an open transaction while other tables are
// written, and whether a centre, course, group, student or enrolment is active.
// A record that does not exist (also key 0) counts as active, so references to
// deleted records never block a cascade.

namespace RecordChecks {

// Raises "El registro ha sido modificado..." when the default database has no open
// transaction: rules that write other tables during a post or delete call it first.
void ExigeTransaccion();

bool CentroActivo(int id);
bool CursoActivo(int id);
bool GrupoActivo(int id);
bool AlumnoActivo(int id);
bool MatriculaActiva(int id);

// The raising forms: "El centro no está Activo, no puede realizar cambios" and so on.
void ExigeCentroActivo(int id);
void ExigeCursoActivo(int id);
void ExigeGrupoActivo(int id);
void ExigeAlumnoActivo(int id);
void ExigeMatriculaActiva(int id);

}  // namespace RecordChecks
