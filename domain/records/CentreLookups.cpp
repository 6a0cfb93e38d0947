/*
 * Reads one foreign key of a single record by its id. Each public function only names a fixed
 * table, value column and key column for Read. MismoCentro gathers up to seven centres through
 * those readers and checks that every known one is the same.
 */
#include "domain/records/CentreLookups.h"

#include <QString>
#include <array>

#include "domain/dispatch/RulesEdition.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace CentreLookups {

namespace {

int Read(TDataBaseZUL& db, const char* table, const char* field, const char* key, int id) {
  // Ids below 1 return 0 without querying, which is why callers can pass 0 for "not given".
  if (id < 1) return 0;
  // The condition is "key=id", for example "IDCursoT03=12", and VarAEnter turns the read value
  // into an int.
  return VarAEnter(LlegeixCamp(db, QString::fromUtf8(table), QString::fromUtf8(field),
                               QString::fromUtf8(key) + QLatin1Char('=') + QString::number(id)));
}

}  // namespace

int CentroDeCurso(TDataBaseZUL& db, int curso) {
  return Read(db, "T03Cursos", "IDCentroT03", "IDCursoT03", curso);
}
int CentroDeGrupo(TDataBaseZUL& db, int grupo) {
  return Read(db, "T05Grupos", "IDCentroT05", "IDGrupoT05", grupo);
}
int CentroDeAlumno(TDataBaseZUL& db, int alumno) {
  return Read(db, "T01Alumnos", "IDCentroT01", "IDAlumnoT01", alumno);
}
int CentroDeProfesor(TDataBaseZUL& db, int profesor) {
  return Read(db, "T04Profesores", "IDCentroT04", "IDProfesorT04", profesor);
}
int CentroDeFactura(TDataBaseZUL& db, int factura) {
  return Read(db, "T15FacturasCab", "IDCentroT15", "IDFacturaCabT15", factura);
}
int CentroDeIncidencia(TDataBaseZUL& db, int incidencia) {
  return Read(db, "T11Incidencias", "IDCentroT11", "IDIncidenciaT11", incidencia);
}
int CentroDeMatricula(TDataBaseZUL& db, int matricula) {
  return Read(db, "T02Matriculas", "IDCentroT02", "IDMatriculaT02", matricula);
}
int CursoDeGrupo(TDataBaseZUL& db, int grupo) {
  return Read(db, "T05Grupos", "IDCursoT05", "IDGrupoT05", grupo);
}
int GrupoDeMatricula(TDataBaseZUL& db, int matricula) {
  return Read(db, "T02Matriculas", "IDGrupoT02", "IDMatriculaT02", matricula);
}
int AlumnoDeMatricula(TDataBaseZUL& db, int matricula) {
  return Read(db, "T02Matriculas", "IDAlumnoT02", "IDMatriculaT02", matricula);
}

bool MismoCentro(TDataBaseZUL& db, int centro, int curso, int grupo, int incidencia, int factura,
                 int matricula, int alumno) {
  // The lite edition has no incidents.
  const int centroDeIncidencia = RulesEdition::Lite() ? 0 : CentroDeIncidencia(db, incidencia);
  // The caller's own centre comes first, so it sets the reference value whenever it is positive.
  const std::array<int, 7> centres = {centro,
                                      CentroDeCurso(db, curso),
                                      CentroDeGrupo(db, grupo),
                                      CentroDeAlumno(db, alumno),
                                      CentroDeMatricula(db, matricula),
                                      CentroDeFactura(db, factura),
                                      centroDeIncidencia};
  // known holds the first positive centre met. For {3, 3, 0, 5}, known becomes 3, the 0 is
  // skipped, and 5 differs, so the result is false.
  int known = 0;
  for (const int c : centres) {
    if (c <= 0) continue;
    if (known > 0 && c != known) return false;
    known = c;
  }
  // No known centre, or just one, or all equal, counts as the same centre.
  return true;
}

}  // namespace CentreLookups
