#pragma once
// Which centre (course, group, student) a record belongs to, and the check that the
// records a rule links together all belong to one centre. A key that finds nothing
// (also 0) gives 0.

class TDataBaseZUL;

namespace CentreLookups {

int CentroDeCurso(TDataBaseZUL& db, int curso);
int CentroDeGrupo(TDataBaseZUL& db, int grupo);
int CentroDeAlumno(TDataBaseZUL& db, int alumno);
int CentroDeProfesor(TDataBaseZUL& db, int profesor);
int CentroDeFactura(TDataBaseZUL& db, int factura);
int CentroDeIncidencia(TDataBaseZUL& db, int incidencia);
int CentroDeMatricula(TDataBaseZUL& db, int matricula);
int CursoDeGrupo(TDataBaseZUL& db, int grupo);
int GrupoDeMatricula(TDataBaseZUL& db, int matricula);
int AlumnoDeMatricula(TDataBaseZUL& db, int matricula);

// False when two of the known centres differ: `centro` itself and the centres of the
// course, group, incident, invoice, enrolment and student given (0 = not given).
// The lite edition, which has no incidents, leaves the incident out.
bool MismoCentro(TDataBaseZUL& db, int centro, int curso, int grupo, int incidencia, int factura,
                 int matricula, int alumno);

}  // namespace CentreLookups
