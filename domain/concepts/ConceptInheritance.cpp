/*
 * Keeps inherited concept copies in T14ConceptosMatricula in step with their parents through
 * set-based SQL. AplicaConceptos inserts the missing copies and grade rows, then calls
 * ActualizaHeredados, which copies the parent's fields into each copy through a self-join.
 * EliminaHeredadosIncorrectos deletes, through ConceptDeletion, the copies whose enrolment left
 * the parent's course or group. It then deletes grade rows of report cards of another course. The
 * SQL uses functions such as IIF, Val and Format.
 */
#include "domain/concepts/ConceptInheritance.h"

#include <QString>
#include <QStringList>
#include <memory>

#include "domain/concepts/ConceptDeletion.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/dispatch/RulesEdition.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

namespace ConceptInheritance {

namespace {

void Run(TDataBaseZUL& db, const QString& sql) { db.ExecuteSQL(sql); }

// One inherited copy per active enrolment and parent that has none yet.
const char* const kCopies =
    "INSERT INTO T14ConceptosMatricula\n(IDCentroT14,IDConcMatrPadreT14,IDMatriculaT14,ActivoT14)\n"
    "SELECT IDCentroT02,IDConceptoMatriculaT14,IDMatriculaT02,TRUE AS VALORTRUE\n"
    "FROM T02Matriculas,T14ConceptosMatricula\n"
    "WHERE (ActivaT02)  AND (1>(SELECT COUNT(TAUX.IDConceptoMatriculaT14) FROM (T14ConceptosMatricula as "
    "TAUX) "
    "where (TAUX.IDConcMatrPadreT14=T14ConceptosMatricula.IDConceptoMatriculaT14) AND "
    "(TAUX.IDMatriculaT14=T02Matriculas.IDMatriculaT02)))";

// Example: "UnidadesT14" gives T14ConceptosMatricula.UnidadesT14=[T2].[UnidadesT14]. T2 is the
// parent in the UPDATE's join.
QString Copied(const char* field) {
  const QString f = QString::fromUtf8(field);
  return QStringLiteral("T14ConceptosMatricula.") + f + QStringLiteral("=[T2].[") + f + QLatin1Char(']');
}

// Limits the update to copies whose enrolment is active and whose group is active and meets the
// condition.
QString InheritedOfGroups(const QString& groupCondition) {
  return QStringLiteral(
             "WHERE (NOT ([T14ConceptosMatricula].[IDConcMatrPadreT14] IS NULL)) AND "
             "([T14ConceptosMatricula].[IDMatriculaT14] IN (SELECT IDMatriculaT02 FROM T02Matriculas WHERE "
             "(IDGrupoT02 IN (SELECT IDGrupoT05 FROM T05Grupos WHERE ") +
         groupCondition + QStringLiteral(" AND (ActivoT05))) AND (ActivaT02)))");
}

}  // namespace

void AplicaConceptos(TDataBaseZUL& db, int curso, int grupo) {
  const QString copies = QString::fromUtf8(kCopies);
  // Course concepts reach the enrolments of active groups of an active course.
  if (curso > 0) {
    const QString c = QString::number(curso);
    Run(db,
        copies + QStringLiteral(" AND ((IDCursoT14=") + c +
            QStringLiteral(
                ") AND (IDGrupoT02 IN (SELECT IDGrupoT05 FROM T03Cursos RIGHT JOIN (T05Grupos RIGHT JOIN "
                "T02Matriculas ON T05Grupos.IDGrupoT05 = T02Matriculas.IDGrupoT02) ON T03Cursos.IDCursoT03 = "
                "T05Grupos.IDCursoT05 WHERE ActivoT05 AND ActivoT03 AND IDCursoT05=") +
            c + QStringLiteral(")))"));
  }
  // Group concepts reach the enrolments of that group while it is active.
  if (grupo > 0) {
    const QString g = QString::number(grupo);
    Run(db,
        copies + QStringLiteral(" AND ((IDGrupoT14=") + g +
            QStringLiteral(
                ") AND (IDGrupoT02 IN (SELECT IDGrupoT05 FROM T05Grupos WHERE ActivoT05 AND IDGrupoT05=") +
            g + QStringLiteral(")))"));
  }
  // Grade rows (not in the lite edition, which has no report cards) for every
  // enrolment of a group of the course, active or not.
  if (curso > 0 && !RulesEdition::Lite()) {
    const QString c = QString::number(curso);
    // The same COUNT below 1 guard leaves existing grade rows alone.
    Run(db,
        QStringLiteral("INSERT INTO T25NotasBoletin\n(IDBoletinNotasT25,IDMatriculaT25)\n"
                       "SELECT IDBoletinNotasT24,IDMatriculaT02\n"
                       "FROM T24BoletinesNotas,T05Grupos INNER JOIN T02Matriculas ON T05Grupos.IDGrupoT05 = "
                       "T02Matriculas.IDGrupoT02\nWHERE (IDCursoT05=") +
            c + QStringLiteral(") AND (IDCursoT24=") + c +
            QStringLiteral(
                ") AND (1>(SELECT COUNT(TAUX.IDNotasBoletinT25) FROM (T25NotasBoletin as TAUX) WHERE "
                "(TAUX.IDBoletinNotasT25=T24BoletinesNotas.IDBoletinNotasT24) AND "
                "(TAUX.IDMatriculaT25=T02Matriculas.IDMatriculaT02)))"));
  }
  // Called with concepto 0, so grupo is tested before curso. With both set, only the group's
  // copies are refreshed.
  ActualizaHeredados(db, curso, grupo, 0);
}

void ActualizaHeredados(TDataBaseZUL& db, int curso, int grupo, int concepto) {
  QStringList set;
  for (const char* f : {"IDCentroT14", "IDTarifaPreciosT14", "ConceptoT14", "ImporteBaseT14", "UnidadesT14"})
    set << Copied(f);
  // A copy keeps its own discount: with one, base and total are worked out again.
  set << QStringLiteral(
      "T14ConceptosMatricula.BaseImponibleT14 = "
      "IIF([T14ConceptosMatricula].[TPCDtoT14]=0,[T2].[BaseImponibleT14],(Val(Format([T2].[ImporteBaseT14]*["
      "T2]."
      "[UnidadesT14]*(1-([T14ConceptosMatricula].[TPCDtoT14]/100))*100,'0'))/100))");
  set << Copied("TPCIvaT14");
  // The discounted base, taken to cents, times 1 + VAT/100, then taken to cents again. Example:
  // 27.00 at 21 % gives 32.67.
  set << QStringLiteral(
      "T14ConceptosMatricula.ImporteIvaIncluidoT14 = "
      "IIf([T14ConceptosMatricula].[TPCDtoT14]=0,[T2].[ImporteIvaIncluidoT14],(Val(Format((Val(Format([T2].["
      "ImporteBaseT14]*[T2].[UnidadesT14]*(1-([T14ConceptosMatricula].[TPCDtoT14]/100))*100,'0'))/"
      "100)*(1+([T2].["
      "TPCIvaT14]/100))*100,'0'))/100))");
  for (const char* f :
       {"EsCuotaT14", "FechaAltaT14", "CobrarEneroT14", "CobrarFebreroT14", "CobrarMarzoT14",
        "CobrarAbrilT14", "CobrarMayoT14", "CobrarJunioT14", "CobrarJulioT14", "CobrarAgostoT14",
        "CobrarSeptiembreT14", "CobrarOctubreT14", "CobrarNoviembreT14", "CobrarDiciembreT14"})
    set << Copied(f);
  QString where;
  // The conditions are tested in order: one parent first, then a group, then every copy when curso
  // is not above 0, then the course's groups.
  if (concepto > 0)
    where = QStringLiteral("WHERE ([T14ConceptosMatricula].[IDConcMatrPadreT14]=") +
            QString::number(concepto) + QLatin1Char(')');
  else if (grupo > 0)
    where = InheritedOfGroups(QStringLiteral("(IDGrupoT05=") + QString::number(grupo) + QLatin1Char(')'));
  else if (curso <= 0)
    where = QStringLiteral("WHERE (NOT ([T14ConceptosMatricula].[IDConcMatrPadreT14] IS NULL))");
  else
    where = InheritedOfGroups(QStringLiteral("(IDCursoT05=") + QString::number(curso) + QLatin1Char(')'));
  // Each copy is joined to its parent as T2. Rows without a parent fall out of the inner join.
  Run(db, QStringLiteral("UPDATE T14ConceptosMatricula INNER JOIN T14ConceptosMatricula AS T2 ON "
                         "T14ConceptosMatricula.IDConcMatrPadreT14 = T2.IDConceptoMatriculaT14\nSET ") +
              set.join(QLatin1Char(',')) + QLatin1Char('\n') + where);
}

void EliminaHeredadosIncorrectos(TDataBaseZUL& db) {
  // A parent of a course (group) does not belong to an enrolment of another course
  // (group) nor to one without a group.
  const QString misplaced = QStringLiteral(
      "SELECT T14ConceptosMatricula.IDConceptoMatriculaT14\n"
      "FROM T05Grupos RIGHT JOIN (T02Matriculas RIGHT JOIN (T14ConceptosMatricula INNER JOIN "
      "T14ConceptosMatricula "
      "AS T14Padre ON T14ConceptosMatricula.IDConcMatrPadreT14 = T14Padre.IDConceptoMatriculaT14) ON "
      "T02Matriculas.IDMatriculaT02 = T14ConceptosMatricula.IDMatriculaT14) ON T05Grupos.IDGrupoT05 = "
      "T02Matriculas.IDGrupoT02\n"
      "WHERE ((NOT (T14Padre.IDCursoT14 IS NULL)) AND ((IDCursoT05 IS NULL) OR (T14Padre.IDCursoT14 Not In "
      "([IDCursoT05])))) OR ((NOT (T14Padre.IDGrupoT14 IS NULL)) AND ((IDGrupoT05 IS NULL) OR "
      "(T14Padre.IDGrupoT14 NOT IN ([IDGrupoT05]))))");
  // Created on the first row only, so no progress state appears when nothing is misplaced.
  std::unique_ptr<TProgressScope> progress;
  RowLoop::ForEachRow(db, misplaced, [&](TSQLDataSet& row, int recNo, int count) {
    if (!progress)
      progress =
          std::make_unique<TProgressScope>(QStringLiteral("Eliminando conceptos heredados"), QString());
    SetProgress(QStringLiteral("Eliminando concepto ") + QString::number(recNo),
                RowLoop::Percent(recNo, count));
    // Each deletion also takes the copy's own copies and unlinks its invoice lines.
    ConceptDeletion::EliminaConcepto(db, row.Fields(0).AsInteger(), true);
  });
  if (progress) progress->End();
  // The lite edition keeps no grade rows to clean up.
  if (RulesEdition::Lite()) return;
  // Deletes grade rows whose enrolment's group is in another course than the report card's. It
  // also deletes those whose enrolment has no group course while the card has one.
  Run(db,
      QStringLiteral(
          "DELETE T25NotasBoletin.*\nFROM T24BoletinesNotas RIGHT JOIN (T05Grupos RIGHT JOIN (T02Matriculas "
          "RIGHT JOIN "
          "T25NotasBoletin ON T02Matriculas.IDMatriculaT02 = T25NotasBoletin.IDMatriculaT25) ON "
          "T05Grupos.IDGrupoT05 = "
          "T02Matriculas.IDGrupoT02) ON T24BoletinesNotas.IDBoletinNotasT24 = "
          "T25NotasBoletin.IDBoletinNotasT25\n"
          "WHERE (((T05Grupos.IDCursoT05)<>T24BoletinesNotas.IDCursoT24)) OR ((T05Grupos.IDCursoT05 IS NULL) "
          "AND "
          "(NOT "
          "(T24BoletinesNotas.IDCursoT24 IS NULL)))"));
}

}  // namespace ConceptInheritance
