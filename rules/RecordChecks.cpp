/*
 * Checks shared by data rules: that a transaction is open, and whether a record is active. Flag
 * runs a read-only query for the given key and reads the first column; each Exige function turns a
 * false result into an exception with a fixed message.
 */
#include "rules/RecordChecks.h"

#include <QString>

#include "App/CodiComu/SqlBuilders.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"

namespace RecordChecks {

namespace {

bool Flag(const char* select, int id) {
  auto query = DefaultDataBase::Required().GetTSQLDataSet(QString::fromUtf8(select) + QString::number(id),
                                                          nullptr, TOpenMode::ReadOnly);
  query->Open();
  // No row, as for a deleted record or key 0, counts as active.
  if (query->IsEmpty()) return true;
  // Otherwise the first column of the row decides.
  return query->Fields(0).AsBoolean();
}

void Require(bool active, const char* message) {
  if (!active) throw Exception(QString::fromUtf8(message));
}

}  // namespace

void ExigeTransaccion() {
  // Any transaction depth above zero is enough.
  if (DefaultDataBase::Required().TransactionDepth() > 0) return;
  throw Exception(QStringLiteral(
      "El registro ha sido modificado\n\nDebe ACEPTAR LOS CAMBIOS (F12)\no CANCELAR (ESC) para continuar"));
}

bool CentroActivo(int id) { return Flag("SELECT ActivoT20 FROM T20Centros WHERE IDCentroT20=", id); }
bool CursoActivo(int id) { return Flag("SELECT ActivoT03 FROM T03Cursos WHERE IDCursoT03=", id); }
bool GrupoActivo(int id) { return Flag("SELECT ActivoT05 FROM T05Grupos WHERE IDGrupoT05=", id); }
bool AlumnoActivo(int id) { return Flag("SELECT ActivoT01 FROM T01Alumnos WHERE IDAlumnoT01=", id); }
bool MatriculaActiva(int id) { return Flag("SELECT ActivaT02 FROM T02Matriculas WHERE IDMatriculaT02=", id); }

void ExigeCentroActivo(int id) {
  Require(CentroActivo(id), "El centro no está Activo, no puede realizar cambios");
}
void ExigeCursoActivo(int id) {
  Require(CursoActivo(id), "El curso no está Activo, no puede realizar cambios");
}
void ExigeGrupoActivo(int id) {
  Require(GrupoActivo(id), "El grupo no está Activo, no puede realizar cambios");
}
void ExigeAlumnoActivo(int id) {
  Require(AlumnoActivo(id), "El alumno no está Activo, no puede realizar cambios");
}
void ExigeMatriculaActiva(int id) {
  Require(MatriculaActiva(id), "La matrícula no está Activa, no puede realizar cambios");
}

}  // namespace RecordChecks
