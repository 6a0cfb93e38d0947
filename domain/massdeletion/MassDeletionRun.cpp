// BorraDatosCentro: the steps of a mass deletion, from dependants to masters.
#include <QString>
#include <algorithm>
#include <functional>

#include "domain/dispatch/RulesEdition.h"
#include "domain/massdeletion/MassDeletion.h"
#include "domain/massdeletion/MassDeletionKinds.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TTransaction.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace MassDeletion {

namespace {

using K = TMassDeletionKind;

// What a step's statements see: the database, the centre key as text, and whether
// the teachers themselves go too.
struct TStepContext {
  // Every statement of the run goes through this database inside BorraDatosCentro's transaction.
  TDataBaseZUL& db;
  // The centre number as decimal text, spliced straight into the SQL. Centre 7 gives "7", so
  // Centre("IDCentroT01") yields "IDCentroT01=7".
  QString c;
  // True when Profesores is among the chosen kinds. It widens the teacher-incidents step from this
  // centre to every centre.
  bool teachers;

  // The table name is a Latin-1 literal. The condition is passed on exactly as built.
  void Delete(const char* table, const QString& condition) const {
    EsborraRegistres(db, QString::fromLatin1(table), condition);
  }
  // `set` is an assignment such as "IDProfesorT05=NULL", applied to the rows matching `condition`.
  void Update(const char* table, const char* set, const QString& condition) const {
    ModificaRegistres(db, QString::fromLatin1(table), QString::fromLatin1(set), condition);
  }
  // A whole statement with the centre key appended.
  void Run(const char* statement) const { db.ExecuteSQL(QString::fromLatin1(statement) + c); }
  // Builds an equality on the centre key. For centre 7, Centre("IDCentroT05") gives
  // "IDCentroT05=7".
  QString Centre(const char* field) const { return QString::fromLatin1(field) + QLatin1Char('=') + c; }
};

// One entry of the run. It holds the kind that enables it, the progress text and percentage shown
// just before it, the summary line added after it, and the statements it runs.
struct TStep {
  K kind;
  const char* text;
  int percent;
  // Incidencias and ConceptosCobro have none, so they add no line to the summary.
  const char* summary;  // none: nullptr
  std::function<void(const TStepContext&)> run;
};

// Deletes the centre's incidents tied to one kind of record, that is, those whose `field` is set.
// For field IDCursoT11 and centre 7 the condition is "IDCentroT11=7 AND (IDCursoT11 IS NOT NULL)".
void Incidents(const TStepContext& s, const char* field) {
  s.Delete("T11Incidencias", s.Centre("IDCentroT11") + QStringLiteral(" AND (") + QString::fromLatin1(field) +
                                 QStringLiteral(" IS NOT NULL)"));
}

// The concepts of the centre that belong to a course or a group (field F) are the
// parents; the concepts inherited from them are the children. Invoice lines that
// point to a child are released, then the children and the parents go.
void ParentConcepts(const TStepContext& s, const char* field) {
  // The children are chosen by their parent's centre and field, not by their own.
  const QString f = QString::fromLatin1(field);
  // First, invoice lines that point to a child concept drop that link. This runs before the
  // children are deleted, so no invoice line is left pointing to a deleted concept.
  s.db.ExecuteSQL(
      QStringLiteral("UPDATE T14ConceptosMatricula AS TBL_ConceptosMatricula_1 INNER JOIN "
                     "(T14ConceptosMatricula INNER JOIN T16FacturasCue ON "
                     "T14ConceptosMatricula.IDConceptoMatriculaT14 = T16FacturasCue.IDConceptoMatriculaT16) "
                     "ON TBL_ConceptosMatricula_1.IDConceptoMatriculaT14 = "
                     "T14ConceptosMatricula.IDConcMatrPadreT14 SET IDConceptoMatriculaT16 = Null  WHERE "
                     "(TBL_ConceptosMatricula_1.IDCentroT14=") +
      s.c + QStringLiteral(") AND (TBL_ConceptosMatricula_1.") + f + QStringLiteral(" IS NOT NULL)"));
  // Then the children are deleted through a self join on IDConcMatrPadreT14. This runs before the
  // parents go, so no child is left pointing to a deleted parent.
  s.db.ExecuteSQL(QStringLiteral("DELETE TBL_ConceptosMatricula_1.*  FROM T14ConceptosMatricula INNER JOIN "
                                 "T14ConceptosMatricula AS TBL_ConceptosMatricula_1 ON "
                                 "T14ConceptosMatricula.IDConceptoMatriculaT14=TBL_ConceptosMatricula_1."
                                 "IDConcMatrPadreT14 WHERE (T14ConceptosMatricula.IDCentroT14=") +
                  s.c + QStringLiteral(") AND (T14ConceptosMatricula.") + f +
                  QStringLiteral(" IS NOT NULL)"));
  // Last, the parents themselves go: the centre's concepts with `field` set.
  s.Delete("T14ConceptosMatricula",
           s.Centre("IDCentroT14") + QStringLiteral(" AND (") + f + QStringLiteral(" IS NOT NULL)"));
}

// Built once, on the first call. This list, not the order of the chosen kinds, fixes the order of
// the run: dependants before masters. That means incidents, teachers, grades, report cards,
// tariffs, absences, settlements, concepts, invoices, enrolments, students, groups, courses. The
// percentages rise from 5 to 100 in that order.
const std::vector<TStep>& Steps() {
  static const std::vector<TStep> steps = {
      {K::IncidenciasCursos, "Eliminando las INCIDENCIAS de los CURSOS", 5, "INCIDENCIAS DE LOS CURSOS",
       [](const TStepContext& s) { Incidents(s, "IDCursoT11"); }},
      {K::IncidenciasGrupos, "Eliminando las INCIDENCIAS de los GRUPOS", 6, "INCIDENCIAS DE LOS GRUPOS",
       [](const TStepContext& s) { Incidents(s, "IDGrupoT11"); }},
      {K::IncidenciasAlumnos, "Eliminando las INCIDENCIAS de los ALUMNOS", 7, "INCIDENCIAS DE LOS ALUMNOS",
       [](const TStepContext& s) { Incidents(s, "IDAlumnoT11"); }},
      {K::IncidenciasMatriculas, "Eliminando las INCIDENCIAS de las MATRÍCULAS", 8,
       "INCIDENCIAS DE LAS MATRÍCULAS", [](const TStepContext& s) { Incidents(s, "IDMatriculaT11"); }},
      // The incidents of teachers of every centre go only with the teachers themselves;
      // otherwise those of this centre.
      {K::IncidenciasProfesores, "Eliminando las INCIDENCIAS de los PROFESORES", 9,
       "INCIDENCIAS DE LOS PROFESORES",
       [](const TStepContext& s) {
         // When the teachers themselves go, every teacher incident of every centre goes too,
         // matching the teachers step, which deletes every teacher.
         if (s.teachers)
           s.Delete("T11Incidencias", QStringLiteral("IDProfesorT11 IS NOT NULL"));
         else
           Incidents(s, "IDProfesorT11");
       }},
      {K::IncidenciasFacturas, "Eliminando las INCIDENCIAS de las FACTURAS", 10,
       "INCIDENCIAS DE LAS FACTURAS", [](const TStepContext& s) { Incidents(s, "IDFacturaCabT11"); }},
      {K::Incidencias, "Eliminando TODAS las INCIDENCIAS", 11, nullptr,
       [](const TStepContext& s) { s.Delete("T11Incidencias", s.Centre("IDCentroT11")); }},
      {K::Profesores, "Eliminando los PROFESORES", 15, "PROFESORES",
       [](const TStepContext& s) {
         // Groups of every centre lose their teacher before the teacher rows are deleted, so no
         // group is left pointing to a missing teacher.
         s.Update("T05Grupos", "IDProfesorT05=NULL", QStringLiteral("IDProfesorT05 IS NOT NULL"));
         // The condition TRUE matches every row, because teachers are not tied to a centre.
         s.Delete("T04Profesores", QStringLiteral("TRUE"));
       }},
      {K::NotasBoletines, "Eliminando las NOTAS DE LOS BOLETINES", 20, "NOTAS DE LOS BOLETINES",
       [](const TStepContext& s) {
         // Grades are picked by the centre of the enrolment they join to. The centre key is
         // appended after "IDCentroT02=".
         s.Run(
             "DELETE T25NotasBoletin.*  FROM T02Matriculas INNER JOIN T25NotasBoletin ON "
             "T02Matriculas.IDMatriculaT02=T25NotasBoletin.IDMatriculaT25 WHERE IDCentroT02=");
       }},
      {K::BoletinesNotas, "Eliminando los BOLETINES DE NOTAS", 25, "BOLETINES DE NOTAS",
       [](const TStepContext& s) {
         // Report cards are picked by the centre of the course they join to.
         s.Run(
             "DELETE T24BoletinesNotas.*  FROM T03Cursos INNER JOIN T24BoletinesNotas ON "
             "T03Cursos.IDCursoT03=T24BoletinesNotas.IDCursoT24 WHERE IDCentroT03=");
       }},
      {K::TarifasPrecios, "Eliminando las TARIFAS DE PRECIOS", 30, "TARIFAS DE PRECIOS",
       [](const TStepContext& s) {
         // The centre's concepts drop their tariff before the tariffs go.
         s.Update("T14ConceptosMatricula", "IDTarifaPreciosT14=NULL", s.Centre("IDCentroT14"));
         s.Delete("T07TarifasPrecios", s.Centre("IDCentroT07"));
       }},
      {K::FaltasAsistencia, "Eliminando las FALTAS DE ASISTENCIA", 35, "FALTAS DE ASISTENCIA",
       [](const TStepContext& s) {
         s.Run(
             "DELETE T26FaltasAsistencia.*  FROM T02Matriculas INNER JOIN T26FaltasAsistencia ON "
             "T02Matriculas.IDMatriculaT02=T26FaltasAsistencia.IDMatriculaT26 WHERE IDCentroT02=");
       }},
      {K::Liquidaciones, "Eliminando las LIQUIDACIONES", 40, "LIQUIDACIONES",
       [](const TStepContext& s) {
         // Settlement lines are picked through their header's centre. They must go before the
         // headers, which are the only way to find them.
         s.Run(
             "DELETE T28LiquidacionesCue.*  FROM T27LiquidacionesCab INNER JOIN T28LiquidacionesCue ON "
             "T27LiquidacionesCab.IDLiquidacionCabT27=T28LiquidacionesCue.IDLiquidacionCabT28 WHERE "
             "IDCentroT27=");
         // The headers go after their lines.
         s.Delete("T27LiquidacionesCab", s.Centre("IDCentroT27"));
       }},
      {K::ConceptosCobroMatriculas, "Eliminando los CONCEPTOS DE COBRO DE LAS MATRÍCULAS", 50,
       "CONCEPTOS DE COBRO DE LAS MATRÍCULAS",
       [](const TStepContext& s) {
         // Every line of the centre's invoices drops its concept link, not only the lines that
         // point to an enrolment concept.
         s.Run(
             "UPDATE T15FacturasCab INNER JOIN T16FacturasCue ON T15FacturasCab.IDFacturaCabT15 = "
             "T16FacturasCue.IDFacturaCabT16 SET T16FacturasCue.IDConceptoMatriculaT16 = Null  WHERE "
             "IDCentroT15=");
         // Then the concepts attached to the centre's enrolments are deleted, picked by the
         // enrolment's centre.
         s.Run(
             "DELETE T14ConceptosMatricula.*  FROM T02Matriculas INNER JOIN T14ConceptosMatricula ON "
             "T02Matriculas.IDMatriculaT02=T14ConceptosMatricula.IDMatriculaT14 WHERE IDCentroT02=");
       }},
      {K::ConceptosCobroCursos, "Eliminando los CONCEPTOS DE COBRO DE LOS CURSOS", 60,
       "CONCEPTOS DE COBRO DE LOS CURSOS", [](const TStepContext& s) { ParentConcepts(s, "IDCursoT14"); }},
      {K::ConceptosCobroGrupos, "Eliminando los CONCEPTOS DE COBRO DE LOS GRUPOS", 62,
       "CONCEPTOS DE COBRO DE LOS GRUPOS", [](const TStepContext& s) { ParentConcepts(s, "IDGrupoT14"); }},
      {K::ConceptosCobro, "Eliminando TODOS los CONCEPTOS DE COBRO", 65, nullptr,
       [](const TStepContext& s) {
         // The parent link is cleared on all of the centre's concepts first. The rows then go in
         // one delete, and none of them still points to a parent.
         s.Update("T14ConceptosMatricula", "IDConcMatrPadreT14=NULL", s.Centre("IDCentroT14"));
         s.Delete("T14ConceptosMatricula", s.Centre("IDCentroT14"));
       }},
      // The centre's direct-debit remittances hold only its invoices: they go with them.
      {K::Facturas, "Eliminando las FACTURAS", 70, "FACTURAS Y ARCHIVOS NORMA 19",
       [](const TStepContext& s) {
         // Invoice lines are picked through their header's centre, so they go before the headers.
         s.Run(
             "DELETE T16FacturasCue.*  FROM T15FacturasCab INNER JOIN T16FacturasCue ON "
             "T15FacturasCab.IDFacturaCabT15 = T16FacturasCue.IDFacturaCabT16 WHERE IDCentroT15=");
         s.Delete("T15FacturasCab", s.Centre("IDCentroT15"));
         // The remittances go only after the invoices.
         s.Delete("T30Remesas", s.Centre("IDCentroT30"));
       }},
      {K::Matriculas, "Eliminando las MATRÍCULAS", 75, "MATRÍCULAS",
       [](const TStepContext& s) {
         // The centre's invoice lines keep existing but lose their enrolment before the enrolments
         // go. This matters when invoices are not among the chosen kinds.
         s.Run(
             "UPDATE T15FacturasCab INNER JOIN T16FacturasCue ON T15FacturasCab.IDFacturaCabT15 = "
             "T16FacturasCue.IDFacturaCabT16 SET T16FacturasCue.IDMatriculaT16 = Null  WHERE IDCentroT15=");
         s.Delete("T02Matriculas", s.Centre("IDCentroT02"));
       }},
      {K::Alumnos, "Eliminando los ALUMNOS", 80, "ALUMNOS",
       [](const TStepContext& s) { s.Delete("T01Alumnos", s.Centre("IDCentroT01")); }},
      {K::Grupos, "Eliminando los GRUPOS", 90, "GRUPOS",
       [](const TStepContext& s) { s.Delete("T05Grupos", s.Centre("IDCentroT05")); }},
      {K::Cursos, "Eliminando los CURSOS", 100, "CURSOS",
       [](const TStepContext& s) { s.Delete("T03Cursos", s.Centre("IDCentroT03")); }},
  };
  return steps;
}

// A linear search. Duplicate kinds in the list have no effect.
bool Has(const std::vector<K>& kinds, K kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

// The transaction is a local and Commit is its last step. If a step throws, or the person answers
// No, the function leaves without reaching Commit.
QStringList BorraDatosCentro(TDataBaseZUL& db, int centre, const std::vector<K>& kinds) {
  TProgressScope progress(QStringLiteral("Borrado Masivo"), QStringLiteral("Inicializando..."), true, 0);
  TTransaction transaction(db);
  // The centre is turned into text once, and every statement reuses it.
  const TStepContext context{db, QString::number(centre), Has(kinds, K::Profesores)};
  QStringList summary;
  // A step runs only when its kind was chosen and the current edition offers it. In the lite
  // edition Liquidaciones is skipped even if it is passed in.
  for (const TStep& step : Steps()) {
    // The lite edition has no steps for the data it does not keep.
    if (!Has(kinds, step.kind) || !MassDeletionKinds::IsOffered(step.kind, RulesEdition::Lite())) continue;
    // The progress text is shown before the step's statements, so a slow step shows its own name.
    SetProgress(QString::fromUtf8(step.text), step.percent);
    step.run(context);
    // Summary lines follow the step order. With no kinds chosen the list stays empty and the
    // message shows only its heading and the question.
    if (step.summary) summary << QString::fromUtf8(step.summary);
  }
  QString text = QString::fromUtf8("¡Proceso Realizado!\nSE HAN BORRADO TODOS LOS DATOS SELECCIONADOS:\n\n");
  for (const QString& line : summary) text += line + QLatin1Char('\n');
  text += QStringLiteral("\n\n\n¿Aceptar el proceso?");
  // No is the default answer. Anything but Yes throws, so the commit below is never reached.
  if (!Dialogs::AskYesNo(text, TDialogIcon::Question, dbNo))
    throw Exception(QString::fromUtf8("Operación abortada"));
  // Reached only after Yes. The returned lines are the ones the person just accepted.
  transaction.Commit();
  return summary;
}

}  // namespace MassDeletion
