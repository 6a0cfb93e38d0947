#pragma once
// Which centre (course, group, student) a record belongs to, and the check that the
// records a rule links together all belong to one centre. A key that finds nothing
// (also 0) gives 0.

namespace CentreLookups {

int CentroDeCurso(int curso);
int CentroDeGrupo(int grupo);
int CentroDeAlumno(int alumno);
int CentroDeProfesor(int profesor);
int CentroDeFactura(int factura);
int CentroDeIncidencia(int incidencia);
int CentroDeMatricula(int matricula);
int CursoDeGrupo(int grupo);
int GrupoDeMatricula(int matricula);
int AlumnoDeMatricula(int matricula);

// False when two of the known centres differ: `centro` itself and the centres of the
// course, group, incident, invoice, enrolment and student given (0 = not given).
// The lite edition, which has no incidents, leaves the incident out.
bool MismoCentro(int centro, int curso, int grupo, int incidencia, int factura, int matricula, int alumno);

}  // namespace CentreLookups
