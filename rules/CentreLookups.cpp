/*
 * Looks up the centre, course, group or student that a record belongs to, each read as one field
 * of one table by its key. MismoCentro uses these lookups to check that several records share one
 * centre.
 */
#include "rules/CentreLookups.h"

#include <QString>
#include <array>

#include "App/CodiComu/SqlBuilders.h"
#include "rules/RulesEdition.h"

namespace CentreLookups {

namespace {

int Read(const char* table, const char* field, const char* key, int id) {
  // Keys below 1 mean "none" and return 0 without querying.
  if (id < 1) return 0;
  return VarAEnter(LlegeixCamp(QString::fromUtf8(table), QString::fromUtf8(field),
                               QString::fromUtf8(key) + QLatin1Char('=') + QString::number(id)));
}

}  // namespace

int CentroDeCurso(int curso) { return Read("T03Cursos", "IDCentroT03", "IDCursoT03", curso); }
int CentroDeGrupo(int grupo) { return Read("T05Grupos", "IDCentroT05", "IDGrupoT05", grupo); }
int CentroDeAlumno(int alumno) { return Read("T01Alumnos", "IDCentroT01", "IDAlumnoT01", alumno); }
int CentroDeProfesor(int profesor) { return Read("T04Profesores", "IDCentroT04", "IDProfesorT04", profesor); }
int CentroDeFactura(int factura) { return Read("T15FacturasCab", "IDCentroT15", "IDFacturaCabT15", factura); }
int CentroDeIncidencia(int incidencia) {
  return Read("T11Incidencias", "IDCentroT11", "IDIncidenciaT11", incidencia);
}
int CentroDeMatricula(int matricula) {
  return Read("T02Matriculas", "IDCentroT02", "IDMatriculaT02", matricula);
}
int CursoDeGrupo(int grupo) { return Read("T05Grupos", "IDCursoT05", "IDGrupoT05", grupo); }
int GrupoDeMatricula(int matricula) {
  return Read("T02Matriculas", "IDGrupoT02", "IDMatriculaT02", matricula);
}
int AlumnoDeMatricula(int matricula) {
  return Read("T02Matriculas", "IDAlumnoT02", "IDMatriculaT02", matricula);
}

bool MismoCentro(int centro, int curso, int grupo, int incidencia, int factura, int matricula, int alumno) {
  // The lite edition has no incidents.
  const int centroDeIncidencia = RulesEdition::Lite() ? 0 : CentroDeIncidencia(incidencia);
  const std::array<int, 7> centres = {centro,
                                      CentroDeCurso(curso),
                                      CentroDeGrupo(grupo),
                                      CentroDeAlumno(alumno),
                                      CentroDeMatricula(matricula),
                                      CentroDeFactura(factura),
                                      centroDeIncidencia};
  // Zero or negative centres are ignored, and every positive one must equal the first. Centres 3,
  // 3 and 5 give false; all zeros give true.
  int known = 0;
  for (const int c : centres) {
    if (c <= 0) continue;
    if (known > 0 && c != known) return false;
    known = c;
  }
  return true;
}

}  // namespace CentreLookups
