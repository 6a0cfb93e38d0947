/*
 * Deletes a record's dependants, and optionally the record itself, by running statements on the
 * default database with a condition of the form field=id. The cascades call one another: a
 * student's deletion deletes each of its enrolments, and a course's deletion deletes its report
 * cards and groups, where each group deletes or detaches its enrolments. Tables that only the full
 * edition has are skipped in the lite edition. With borrarFila false, only the dependants are
 * handled and the record's own row is left.
 */
#include "rules/DeletionCascades.h"

#include <QString>
#include <functional>

#include "App/CodiComu/SqlBuilders.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/ConceptDeletion.h"
#include "rules/ConceptInheritance.h"
#include "rules/Incidents.h"
#include "rules/RowLoop.h"
#include "rules/RulesEdition.h"

namespace DeletionCascades {

namespace {

// Builds the condition shared by every statement here; for example, Is("IDCursoT03", 7) gives
// IDCursoT03=7. Because the id is an int, the condition only ever holds a number.
QString Is(const char* field, int id) {
  return QString::fromUtf8(field) + QLatin1Char('=') + QString::number(id);
}

void Delete(const char* table, const char* field, int id) {
  EsborraRegistres(DefaultDataBase::Required(), QString::fromUtf8(table), Is(field, id));
}

void Update(const char* table, const char* set, const char* field, int id) {
  ModificaRegistres(DefaultDataBase::Required(), QString::fromUtf8(table), QString::fromUtf8(set),
                    Is(field, id));
}

// Every row of the table whose `field` is `id`, read in full first.
void ForEachOf(const char* table, const char* field, int id,
               const std::function<void(TSQLDataSet& row)>& each) {
  // The loop bodies delete or update rows of the very table being walked; for example,
  // EliminaAlumno deletes the enrolments it reads.
  RowLoop::ForEachRow(
      QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table) + QStringLiteral(" WHERE ") + Is(field, id),
      [&each](TSQLDataSet& row, int, int) { each(row); });
}

// Rows of the data that only the full edition has (incidents, absences, grades,
// report cards): the lite edition never touches them.
void DeleteFullOnly(const char* table, const char* field, int id) {
  if (!RulesEdition::Lite()) Delete(table, field, id);
}

int Key(TSQLDataSet& row, const char* field) { return row.FieldByName(QString::fromUtf8(field)).AsInteger(); }

void DeleteConceptsOf(const char* field, int id) {
  ForEachOf("T14ConceptosMatricula", field, id, [](TSQLDataSet& row) {
    ConceptDeletion::EliminaConcepto(Key(row, "IDConceptoMatriculaT14"), true);
  });
}

// An enrolment left without its deleted group: inactive, and the trace of why.
void Detach(TSQLDataSet& enrolment, const QString& groupText) {
  const int id = Key(enrolment, "IDMatriculaT02");
  // The enrolment row stays but loses its group and becomes inactive. The incident below carries
  // the enrolment's own key, so the trace points back to it.
  Update("T02Matriculas", "IDGrupoT02=NULL,ActivaT02=FALSE", "IDMatriculaT02", id);
  Incidents::RegistraIncidencia(
      Key(enrolment, "IDCentroT02"), 0, 0, QStringLiteral("Se ha eliminado el grupo: ") + groupText,
      QStringLiteral("25-El grupo al que pertenecía la matrícula se ha eliminado"), 0, 0, id);
}

}  // namespace

void EliminaMatricula(int id, bool borrarFila) {
  // Invoice lines are unlinked rather than deleted, so issued invoices keep their lines; the rows
  // tied only to this enrolment are removed before the row itself.
  Update("T16FacturasCue", "IDMatriculaT16=NULL", "IDMatriculaT16", id);
  DeleteFullOnly("T11Incidencias", "IDMatriculaT11", id);
  DeleteFullOnly("T26FaltasAsistencia", "IDMatriculaT26", id);
  DeleteFullOnly("T25NotasBoletin", "IDMatriculaT25", id);
  DeleteConceptsOf("IDMatriculaT14", id);
  if (borrarFila) Delete("T02Matriculas", "IDMatriculaT02", id);
}

void EliminaAlumno(int id, bool borrarFila) {
  // Other students that name this one as related lose that link first.
  Update("T01Alumnos", "IDAlumnoRelacionadoT01 = Null", "IDAlumnoRelacionadoT01", id);
  // Each enrolment is removed together with its row, through the same cascade used for a single
  // enrolment.
  ForEachOf("T02Matriculas", "IDAlumnoT02", id,
            [](TSQLDataSet& row) { EliminaMatricula(Key(row, "IDMatriculaT02"), true); });
  DeleteFullOnly("T11Incidencias", "IDAlumnoT11", id);
  // Issued invoices keep the student's data they copied.
  Update("T15FacturasCab", "IDAlumnoT15=NULL", "IDAlumnoT15", id);
  if (borrarFila) Delete("T01Alumnos", "IDAlumnoT01", id);
}

void EliminaProfesor(int id, bool borrarFila) {
  Update("T05Grupos", "IDProfesorT05=NULL", "IDProfesorT05", id);
  DeleteFullOnly("T11Incidencias", "IDProfesorT11", id);
  if (borrarFila) Delete("T04Profesores", "IDProfesorT04", id);
}

void EliminaGrupo(int id, bool borrarMatriculas, bool borrarFila) {
  const auto groupField = [id](const char* field) {
    return LlegeixCamp(QStringLiteral("T05Grupos"), QString::fromUtf8(field), Is("IDGrupoT05", id))
        .toString();
  };
  // The group's code and name are read once, before any enrolment is detached or the group row
  // deleted. For example, code G1 and name Mañana give (G1) Mañana in each incident text.
  const QString groupText =
      QLatin1Char('(') + groupField("CodigoT05") + QStringLiteral(") ") + groupField("NombreT05");
  ForEachOf("T02Matriculas", "IDGrupoT02", id, [&](TSQLDataSet& enrolment) {
    if (borrarMatriculas)
      EliminaMatricula(Key(enrolment, "IDMatriculaT02"), true);
    else
      Detach(enrolment, groupText);
  });
  // Runs after the enrolments have been deleted or detached, and before the group's own concepts
  // are deleted.
  ConceptInheritance::EliminaHeredadosIncorrectos();
  DeleteConceptsOf("IDGrupoT14", id);
  DeleteFullOnly("T11Incidencias", "IDGrupoT11", id);
  if (borrarFila) Delete("T05Grupos", "IDGrupoT05", id);
}

void EliminaCurso(int id, bool borrarGrupos, bool borrarFila) {
  // Report cards exist only in the full edition, so the lite edition does not even read them.
  if (!RulesEdition::Lite())
    ForEachOf("T24BoletinesNotas", "IDCursoT24", id,
              [](TSQLDataSet& row) { EliminaBoletin(Key(row, "IDBoletinNotasT24"), true); });
  // With borrarGrupos, each group is deleted with its row but its enrolments are kept, detached
  // and inactive. Otherwise the groups stay and only lose their course.
  if (borrarGrupos)
    ForEachOf("T05Grupos", "IDCursoT05", id,
              [](TSQLDataSet& row) { EliminaGrupo(Key(row, "IDGrupoT05"), false, true); });
  else
    Update("T05Grupos", "IDCursoT05=NULL", "IDCursoT05", id);
  DeleteConceptsOf("IDCursoT14", id);
  DeleteFullOnly("T11Incidencias", "IDCursoT11", id);
  if (borrarFila) Delete("T03Cursos", "IDCursoT03", id);
}

void EliminaBoletin(int id, bool borrarFila) {
  Delete("T25NotasBoletin", "IDBoletinNotasT25", id);
  if (borrarFila) Delete("T24BoletinesNotas", "IDBoletinNotasT24", id);
}

void EliminaIncidencia(int id, bool borrarFila) {
  // With borrarFila false nothing happens, since an incident has no dependants here.
  if (borrarFila) Delete("T11Incidencias", "IDIncidenciaT11", id);
}

void EliminaLiquidacion(int id, bool borrarFila) {
  Delete("T28LiquidacionesCue", "IDLiquidacionCabT28", id);
  if (borrarFila) Delete("T27LiquidacionesCab", "IDLiquidacionCabT27", id);
}

void EliminaFactura(int id, bool borrarFila, bool reactivarConceptos) {
  // The concepts are found through a join on this invoice's lines, so this must run before those
  // lines are deleted below; afterwards the join would match nothing.
  if (reactivarConceptos)
    DefaultDataBase::Required().ExecuteSQL(
        QStringLiteral(
            "UPDATE T14ConceptosMatricula INNER JOIN T16FacturasCue ON "
            "T14ConceptosMatricula.IDConceptoMatriculaT14 = T16FacturasCue.IDConceptoMatriculaT16\n"
            "SET ActivoT14=True\nWHERE ") +
        Is("IDFacturaCabT16", id));
  Delete("T16FacturasCue", "IDFacturaCabT16", id);
  DeleteFullOnly("T11Incidencias", "IDFacturaCabT11", id);
  if (borrarFila) Delete("T15FacturasCab", "IDFacturaCabT15", id);
}

}  // namespace DeletionCascades
