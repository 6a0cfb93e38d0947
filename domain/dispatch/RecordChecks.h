#pragma once
// The checks the data rules share: an open transaction while other tables are
// written, and whether a centre, course, group, student or enrolment is active.
// A record that does not exist (also key 0) counts as active, so references to
// deleted records never block a cascade.

class TDataBaseZUL;

namespace RecordChecks {

// Raises "El registro ha sido modificado..." when the database has no open
// transaction: rules that write other tables during a post or delete call it first.
void ExigeTransaccion(TDataBaseZUL& db);

bool CentroActivo(TDataBaseZUL& db, int id);
bool CursoActivo(TDataBaseZUL& db, int id);
bool GrupoActivo(TDataBaseZUL& db, int id);
bool AlumnoActivo(TDataBaseZUL& db, int id);
bool MatriculaActiva(TDataBaseZUL& db, int id);

// The raising forms: "El centro no está Activo, no puede realizar cambios" and so on.
void ExigeCentroActivo(TDataBaseZUL& db, int id);
void ExigeCursoActivo(TDataBaseZUL& db, int id);
void ExigeGrupoActivo(TDataBaseZUL& db, int id);
void ExigeAlumnoActivo(TDataBaseZUL& db, int id);
void ExigeMatriculaActiva(TDataBaseZUL& db, int id);

}  // namespace RecordChecks
