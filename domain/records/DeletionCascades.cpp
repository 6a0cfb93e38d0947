/*
 * Implements the deletion cascades as chains of bulk deletes and updates on conditions "field=id",
 * with ForEachOf running a nested cascade for each dependent row. Higher cascades call lower ones.
 * A course calls EliminaBoletin and EliminaGrupo, and groups and students call EliminaMatricula,
 * which removes concepts through ConceptDeletion. Tables of the full edition are reached through
 * DeleteFullOnly, so lite skips them. Each cascade clears or deletes what refers to the record,
 * and only then, when borrarFila is true, deletes the record's own row.
 */
#include "domain/records/DeletionCascades.h"

#include <QString>
#include <functional>

#include "domain/concepts/ConceptDeletion.h"
#include "domain/concepts/ConceptInheritance.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/records/Incidents.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace DeletionCascades {

namespace {

// Is("IDGrupoT05", 7) gives "IDGrupoT05=7".
QString Is(const char* field, int id) {
  return QString::fromUtf8(field) + QLatin1Char('=') + QString::number(id);
}

void Delete(TDataBaseZUL& db, const char* table, const char* field, int id) {
  EsborraRegistres(db, QString::fromUtf8(table), Is(field, id));
}

void Update(TDataBaseZUL& db, const char* table, const char* set, const char* field, int id) {
  ModificaRegistres(db, QString::fromUtf8(table), QString::fromUtf8(set), Is(field, id));
}

// Every row of the table whose `field` is `id`, read in full first.
void ForEachOf(TDataBaseZUL& db, const char* table, const char* field, int id,
               const std::function<void(TSQLDataSet& row)>& each) {
  // The row loop supplies an index and a count, but this wrapper drops them; `each` only sees the
  // row.
  RowLoop::ForEachRow(
      db,
      QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table) + QStringLiteral(" WHERE ") + Is(field, id),
      [&each](TSQLDataSet& row, int, int) { each(row); });
}

// Rows of the data that only the full edition has (incidents, absences, grades,
// report cards): the lite edition never touches them.
void DeleteFullOnly(TDataBaseZUL& db, const char* table, const char* field, int id) {
  if (!RulesEdition::Lite()) Delete(db, table, field, id);
}

int Key(TSQLDataSet& row, const char* field) { return row.FieldByName(QString::fromUtf8(field)).AsInteger(); }

// Concepts go one by one through EliminaConcepto, not with a bulk delete on the table.
void DeleteConceptsOf(TDataBaseZUL& db, const char* field, int id) {
  ForEachOf(db, "T14ConceptosMatricula", field, id, [&](TSQLDataSet& row) {
    ConceptDeletion::EliminaConcepto(db, Key(row, "IDConceptoMatriculaT14"), true);
  });
}

// An enrolment left without its deleted group: inactive, and the trace of why.
void Detach(TDataBaseZUL& db, TSQLDataSet& enrolment, const QString& groupText) {
  const int id = Key(enrolment, "IDMatriculaT02");
  // The enrolment is kept but loses its group and is marked inactive.
  Update(db, "T02Matriculas", "IDGrupoT02=NULL,ActivaT02=FALSE", "IDMatriculaT02", id);
  // The group's code and name are copied into the incident text, since the group row is about to
  // be deleted. The enrolment's centre and id are passed with it.
  Incidents::RegistraIncidencia(
      db, Key(enrolment, "IDCentroT02"), 0, 0, QStringLiteral("Se ha eliminado el grupo: ") + groupText,
      QStringLiteral("25-El grupo al que pertenecía la matrícula se ha eliminado"), 0, 0, id);
}

}  // namespace

void EliminaMatricula(TDataBaseZUL& db, int id, bool borrarFila) {
  // Invoice lines are kept but unlinked, so issued invoices still add up after the enrolment goes.
  Update(db, "T16FacturasCue", "IDMatriculaT16=NULL", "IDMatriculaT16", id);
  DeleteFullOnly(db, "T11Incidencias", "IDMatriculaT11", id);
  DeleteFullOnly(db, "T26FaltasAsistencia", "IDMatriculaT26", id);
  DeleteFullOnly(db, "T25NotasBoletin", "IDMatriculaT25", id);
  DeleteConceptsOf(db, "IDMatriculaT14", id);
  if (borrarFila) Delete(db, "T02Matriculas", "IDMatriculaT02", id);
}

void EliminaAlumno(TDataBaseZUL& db, int id, bool borrarFila) {
  // Other students that point to this one through IDAlumnoRelacionadoT01 lose that link first.
  Update(db, "T01Alumnos", "IDAlumnoRelacionadoT01 = Null", "IDAlumnoRelacionadoT01", id);
  // Each enrolment goes with its full cascade and its own row.
  ForEachOf(db, "T02Matriculas", "IDAlumnoT02", id,
            [&](TSQLDataSet& row) { EliminaMatricula(db, Key(row, "IDMatriculaT02"), true); });
  DeleteFullOnly(db, "T11Incidencias", "IDAlumnoT11", id);
  // Issued invoices keep the student's data they copied.
  Update(db, "T15FacturasCab", "IDAlumnoT15=NULL", "IDAlumnoT15", id);
  if (borrarFila) Delete(db, "T01Alumnos", "IDAlumnoT01", id);
}

void EliminaProfesor(TDataBaseZUL& db, int id, bool borrarFila) {
  Update(db, "T05Grupos", "IDProfesorT05=NULL", "IDProfesorT05", id);
  DeleteFullOnly(db, "T11Incidencias", "IDProfesorT11", id);
  if (borrarFila) Delete(db, "T04Profesores", "IDProfesorT04", id);
}

void EliminaGrupo(TDataBaseZUL& db, int id, bool borrarMatriculas, bool borrarFila) {
  // Reads straight from the group row, which is why groupText is built before anything of the
  // group is deleted.
  const auto groupField = [&db, id](const char* field) {
    return LlegeixCamp(db, QStringLiteral("T05Grupos"), QString::fromUtf8(field), Is("IDGrupoT05", id))
        .toString();
  };
  // Code "G1" and name "Tarde" give "(G1) Tarde".
  const QString groupText =
      QLatin1Char('(') + groupField("CodigoT05") + QStringLiteral(") ") + groupField("NombreT05");
  ForEachOf(db, "T02Matriculas", "IDGrupoT02", id, [&](TSQLDataSet& enrolment) {
    if (borrarMatriculas)
      EliminaMatricula(db, Key(enrolment, "IDMatriculaT02"), true);
    else
      Detach(db, enrolment, groupText);
  });
  // Called with the database alone, after the enrolments are deleted or detached and before the
  // group's own concepts go.
  ConceptInheritance::EliminaHeredadosIncorrectos(db);
  DeleteConceptsOf(db, "IDGrupoT14", id);
  DeleteFullOnly(db, "T11Incidencias", "IDGrupoT11", id);
  if (borrarFila) Delete(db, "T05Grupos", "IDGrupoT05", id);
}

void EliminaCurso(TDataBaseZUL& db, int id, bool borrarGrupos, bool borrarFila) {
  // Report cards, with their grades, go first, and only outside the lite edition.
  if (!RulesEdition::Lite())
    ForEachOf(db, "T24BoletinesNotas", "IDCursoT24", id,
              [&](TSQLDataSet& row) { EliminaBoletin(db, Key(row, "IDBoletinNotasT24"), true); });
  // Groups are deleted with borrarMatriculas false, so their enrolments are detached with an
  // incident each rather than deleted.
  if (borrarGrupos)
    ForEachOf(db, "T05Grupos", "IDCursoT05", id,
              [&](TSQLDataSet& row) { EliminaGrupo(db, Key(row, "IDGrupoT05"), false, true); });
  else
    Update(db, "T05Grupos", "IDCursoT05=NULL", "IDCursoT05", id);
  DeleteConceptsOf(db, "IDCursoT14", id);
  DeleteFullOnly(db, "T11Incidencias", "IDCursoT11", id);
  if (borrarFila) Delete(db, "T03Cursos", "IDCursoT03", id);
}

void EliminaBoletin(TDataBaseZUL& db, int id, bool borrarFila) {
  // The card's grades go through a plain Delete, not DeleteFullOnly.
  Delete(db, "T25NotasBoletin", "IDBoletinNotasT25", id);
  if (borrarFila) Delete(db, "T24BoletinesNotas", "IDBoletinNotasT24", id);
}

void EliminaIncidencia(TDataBaseZUL& db, int id, bool borrarFila) {
  // Nothing else is cleared for an incident, so with borrarFila false this does nothing.
  if (borrarFila) Delete(db, "T11Incidencias", "IDIncidenciaT11", id);
}

void EliminaLiquidacion(TDataBaseZUL& db, int id, bool borrarFila) {
  Delete(db, "T28LiquidacionesCue", "IDLiquidacionCabT28", id);
  if (borrarFila) Delete(db, "T27LiquidacionesCab", "IDLiquidacionCabT27", id);
}

void EliminaFactura(TDataBaseZUL& db, int id, bool borrarFila, bool reactivarConceptos) {
  // The join needs the invoice lines, so the concepts billed on them are reactivated before those
  // lines are deleted below.
  if (reactivarConceptos)
    db.ExecuteSQL(QStringLiteral(
                      "UPDATE T14ConceptosMatricula INNER JOIN T16FacturasCue ON "
                      "T14ConceptosMatricula.IDConceptoMatriculaT14 = T16FacturasCue.IDConceptoMatriculaT16\n"
                      "SET ActivoT14=True\nWHERE ") +
                  Is("IDFacturaCabT16", id));
  Delete(db, "T16FacturasCue", "IDFacturaCabT16", id);
  DeleteFullOnly(db, "T11Incidencias", "IDFacturaCabT11", id);
  if (borrarFila) Delete(db, "T15FacturasCab", "IDFacturaCabT15", id);
}

}  // namespace DeletionCascades
