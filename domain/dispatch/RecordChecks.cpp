/*
 * Each check reads one flag column with a read-only query built from a fixed select and the
 * numeric key. Each Exige form wraps a check and raises a Spanish message when it fails.
 * ExigeTransaccion looks only at the database's transaction depth.
 */
#include "domain/dispatch/RecordChecks.h"

#include <QString>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace RecordChecks {

namespace {

bool Flag(TDataBaseZUL& db, const char* select, int id) {
  auto query =
      db.GetTSQLDataSet(QString::fromUtf8(select) + QString::number(id), nullptr, TOpenMode::ReadOnly);
  query->Open();
  // No row means the record does not exist, and it counts as active.
  if (query->IsEmpty()) return true;
  return query->Fields(0).AsBoolean();
}

void Require(bool active, const char* message) {
  // The message literals carry accented characters, hence the UTF-8 conversion.
  if (!active) throw Exception(QString::fromUtf8(message));
}

}  // namespace

void ExigeTransaccion(TDataBaseZUL& db) {
  // Any depth above zero passes, nested transactions included.
  if (db.TransactionDepth() > 0) return;
  throw Exception(QStringLiteral(
      "El registro ha sido modificado\n\nDebe ACEPTAR LOS CAMBIOS (F12)\no CANCELAR (ESC) para continuar"));
}

bool CentroActivo(TDataBaseZUL& db, int id) {
  return Flag(db, "SELECT ActivoT20 FROM T20Centros WHERE IDCentroT20=", id);
}
bool CursoActivo(TDataBaseZUL& db, int id) {
  return Flag(db, "SELECT ActivoT03 FROM T03Cursos WHERE IDCursoT03=", id);
}
bool GrupoActivo(TDataBaseZUL& db, int id) {
  return Flag(db, "SELECT ActivoT05 FROM T05Grupos WHERE IDGrupoT05=", id);
}
bool AlumnoActivo(TDataBaseZUL& db, int id) {
  return Flag(db, "SELECT ActivoT01 FROM T01Alumnos WHERE IDAlumnoT01=", id);
}
bool MatriculaActiva(TDataBaseZUL& db, int id) {
  return Flag(db, "SELECT ActivaT02 FROM T02Matriculas WHERE IDMatriculaT02=", id);
}

void ExigeCentroActivo(TDataBaseZUL& db, int id) {
  Require(CentroActivo(db, id), "El centro no está Activo, no puede realizar cambios");
}
void ExigeCursoActivo(TDataBaseZUL& db, int id) {
  Require(CursoActivo(db, id), "El curso no está Activo, no puede realizar cambios");
}
void ExigeGrupoActivo(TDataBaseZUL& db, int id) {
  Require(GrupoActivo(db, id), "El grupo no está Activo, no puede realizar cambios");
}
void ExigeAlumnoActivo(TDataBaseZUL& db, int id) {
  Require(AlumnoActivo(db, id), "El alumno no está Activo, no puede realizar cambios");
}
void ExigeMatriculaActiva(TDataBaseZUL& db, int id) {
  Require(MatriculaActiva(db, id), "La matrícula no está Activa, no puede realizar cambios");
}

}  // namespace RecordChecks
