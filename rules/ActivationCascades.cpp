/*
 * Carries an active or inactive switch through the school hierarchy. Deactivating a centre
 * deactivates its active courses; a course deactivates its groups; a group or student deactivates
 * their enrolments, and an enrolment deletes its concepts. Every level writes its flag and records
 * an incident. Activation cascades nothing: it only requires the parent to be active and, for
 * groups and enrolments, re-applies the inherited concepts. Realign and DeactivateGroup are
 * declared early because the public functions above their definitions call them.
 */
#include "rules/ActivationCascades.h"

#include <QString>
#include <functional>

#include "App/CodiComu/Progress.h"
#include "App/CodiComu/SqlBuilders.h"
#include "App/CodiComu/TProgressScope.h"
#include "platform/core/DayDate.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/Activation.h"
#include "rules/CentreLookups.h"
#include "rules/ConceptDeletion.h"
#include "rules/ConceptInheritance.h"
#include "rules/Incidents.h"
#include "rules/RecordChecks.h"
#include "rules/RowLoop.h"
#include "rules/RulesEdition.h"

namespace Activation {

namespace {

using CentreLookups::CentroDeAlumno;
using CentreLookups::CentroDeCurso;
using CentreLookups::CentroDeGrupo;
using CentreLookups::CentroDeMatricula;
using CentreLookups::CentroDeProfesor;
using CentreLookups::CursoDeGrupo;
using CentreLookups::GrupoDeMatricula;

// Runs `step` on the key of every row of the query, showing `prefix` and the row's
// code in double quotation marks at recNo × 100 / (count + extra) %.
void EachRow(const QString& sql, const char* keyField, const char* prefix, const char* codeField, int extra,
             const std::function<void(int key)>& step) {
  // The `extra` rows in the divisor keep the bar below 100% for later steps. Row 3 of 5 with extra
  // 10 shows 300 / 15 = 20%.
  RowLoop::ForEachRow(sql, [&](TSQLDataSet& row, int recNo, int count) {
    SetProgress(QString::fromUtf8(prefix) + QLatin1Char('"') +
                    row.FieldByName(QString::fromUtf8(codeField)).AsString() + QLatin1Char('"'),
                RowLoop::Percent(recNo, count, extra));
    step(row.FieldByName(QString::fromUtf8(keyField)).AsInteger());
  });
}

void Record(TEntidadActiva entidad, bool valor, int centro, int curso, int grupo, int profesor, int alumno,
            int matricula) {
  // The incident's text and title depend on the entity and on whether it is being activated or
  // deactivated.
  const TAltaBaja& texts = AltaBaja(entidad, valor);
  Incidents::RegistraIncidencia(centro, curso, grupo, texts.texto, texts.titulo, profesor, alumno, matricula);
}

void Realign(int curso, int grupo);
void DeactivateGroup(int id, bool realign);

void DeleteConcepts(const QString& sql) {
  RowLoop::ForEachRow(sql, [](TSQLDataSet& row, int, int) {
    ConceptDeletion::EliminaConcepto(row.FieldByName(QStringLiteral("IDConceptoMatriculaT14")).AsInteger(),
                                     true);
  });
}

}  // namespace

// Only courses still active are selected. Each is deactivated in full, and the centre's flag is
// written after all of them.
void CambiaActivoCentro(int id, bool valor) {
  const QString key = QString::number(id);
  if (!valor) {
    TProgressScope progress(QStringLiteral("Desactivando centro"),
                            QStringLiteral("Desactivando los cursos del centro"));
    EachRow(QStringLiteral("SELECT * FROM T03Cursos\nWHERE (IDCentroT03=") + key +
                QStringLiteral(") AND (ActivoT03)"),
            "IDCursoT03", "Desactivando curso: ", "CodigoT03", 10,
            [](int course) { CambiaActivoCurso(course, false); });
    progress.End();
  }
  SetFlag(TEntidadActiva::Centro, id, valor);
}

void CambiaActivoCurso(int id, bool valor) {
  const QString key = QString::number(id);
  if (valor) {
    RecordChecks::ExigeCentroActivo(CentroDeCurso(id));
  } else {
    TProgressScope progress(QStringLiteral("Desactivando curso"),
                            QStringLiteral("Desactivando los grupos del curso"));
    // Each group's deactivation would re-align the inherited concepts and grade rows
    // of the whole course; with every group of the course going inactive the result
    // is the same when it is done once, after the last group.
    int groups = 0;
    // All of the course's groups are selected, including inactive ones. Each is deactivated
    // without realigning and counted, so Realign runs once for the course with group 0.
    EachRow(QStringLiteral("SELECT * FROM T05Grupos\nWHERE IDCursoT05=") + key, "IDGrupoT05",
            "Desactivando Grupo: ", "CodigoT05", 10, [&groups](int group) {
              DeactivateGroup(group, false);
              ++groups;
            });
    if (groups > 0) Realign(id, 0);
    // Course concepts are deleted only after every group and its enrolments are done, with the bar
    // set to 99%.
    SetProgress(QStringLiteral("Eliminando conceptos del curso"), 99);
    DeleteConcepts(QStringLiteral("SELECT * FROM T14ConceptosMatricula\nWHERE IDCursoT14=") + key);
    // The report cards of an inactive course are closed; activation does not reopen them.
    if (!RulesEdition::Lite())
      ModificaRegistres(DefaultDataBase::Required(), QStringLiteral("T24BoletinesNotas"),
                        QStringLiteral("BloqueadoT24=TRUE"), QStringLiteral("IDCursoT24=") + key);
    progress.End();
  }
  SetFlag(TEntidadActiva::Curso, id, valor);
  Record(TEntidadActiva::Curso, valor, CentroDeCurso(id), id, 0, 0, 0, 0);
}

void CambiaActivoGrupo(int id, bool valor) {
  if (valor) {
    // Activating a group needs its course active. The group's enrolments stay inactive.
    RecordChecks::ExigeCursoActivo(CursoDeGrupo(id));
    SetFlag(TEntidadActiva::Grupo, id, true);
    Record(TEntidadActiva::Grupo, true, CentroDeGrupo(id), 0, id, 0, 0, 0);
    Realign(CursoDeGrupo(id), id);
  } else {
    // Deactivation realigns only this group's course and group.
    DeactivateGroup(id, true);
  }
}

namespace {

void Realign(int curso, int grupo) {
  ConceptInheritance::EliminaHeredadosIncorrectos();
  ConceptInheritance::AplicaConceptos(curso, grupo);
}

void DeactivateGroup(int id, bool realign) {
  TProgressScope progress(QStringLiteral("Desactivando Grupo"),
                          QStringLiteral("Desactivando las Matrículas del Grupo"));
  // Every enrolment, also those already inactive.
  EachRow(QStringLiteral("SELECT * FROM T02Matriculas\nWHERE IDGrupoT02=") + QString::number(id),
          "IDMatriculaT02", "Desactivando la matrícula ", "NMatriculaT02", 0,
          [](int enrolment) { CambiaActivaMatricula(enrolment, false, false); });
  progress.End();
  SetFlag(TEntidadActiva::Grupo, id, false);
  Record(TEntidadActiva::Grupo, false, CentroDeGrupo(id), 0, id, 0, 0, 0);
  if (realign) Realign(CursoDeGrupo(id), id);
}

}  // namespace

void CambiaActivaMatricula(int id, bool valor, bool reaplicar) {
  const QString key = QString::number(id);
  if (valor) {
    // Activation needs both the enrolment's group and its student to be active.
    RecordChecks::ExigeGrupoActivo(GrupoDeMatricula(id));
    RecordChecks::ExigeAlumnoActivo(CentreLookups::AlumnoDeMatricula(id));
  } else {
    TProgressScope progress(QStringLiteral("Eliminando Conceptos"),
                            QStringLiteral("Eliminando Conceptos de matrícula"));
    RowLoop::ForEachRow(QStringLiteral("SELECT * FROM T14ConceptosMatricula\nWHERE IDMatriculaT14=") + key,
                        [](TSQLDataSet& row, int recNo, int count) {
                          SetProgress(QStringLiteral("Elminando el concepto %1/%2").arg(recNo).arg(count),
                                      RowLoop::Percent(recNo, count));
                          ConceptDeletion::EliminaConcepto(
                              row.FieldByName(QStringLiteral("IDConceptoMatriculaT14")).AsInteger(), true);
                        });
    progress.End();
  }
  // An active enrolment has no leaving date; a leaving date once set is kept.
  const QString today = QString::number(static_cast<int>(DayDate::Today()));
  const QString leaving =
      valor ? QStringLiteral("NULL")
            : QStringLiteral("IIF(FechaBajaT02 IS NULL,") + today + QStringLiteral(",FechaBajaT02)");
  ModificaRegistres(
      DefaultDataBase::Required(), QStringLiteral("T02Matriculas"),
      QStringLiteral("ActivaT02=") + ValorSQL(valor) + QStringLiteral(",FechaBajaT02=") + leaving,
      QStringLiteral("IDMatriculaT02=") + key);
  Record(TEntidadActiva::Matricula, valor, CentroDeMatricula(id), 0, 0, 0, 0, id);
  // Callers that handle a whole group or student pass false here and leave re-application to a
  // later step.
  if (reaplicar) {
    const int group = GrupoDeMatricula(id);
    ConceptInheritance::AplicaConceptos(CursoDeGrupo(group), group);
  }
}

void CambiaActivoAlumno(int id, bool valor) {
  if (valor) {
    RecordChecks::ExigeCentroActivo(CentroDeAlumno(id));
  } else {
    const QString title = QStringLiteral("Desactivando matrículas del Alumno");
    TProgressScope progress(title, title);
    // Every enrolment of the student is selected, whatever its group, including inactive ones.
    EachRow(QStringLiteral("SELECT * FROM T02Matriculas\nWHERE IDAlumnoT02=") + QString::number(id),
            "IDMatriculaT02", "Desactivando matrícula ", "NMatriculaT02", 0,
            [](int enrolment) { CambiaActivaMatricula(enrolment, false, false); });
    progress.End();
  }
  SetFlag(TEntidadActiva::Alumno, id, valor);
  Record(TEntidadActiva::Alumno, valor, CentroDeAlumno(id), 0, 0, 0, id, 0);
}

// A teacher's activation checks no centre. Deactivation clears the teacher from every group that
// names them.
void CambiaActivoProfesor(int id, bool valor) {
  // The teacher's groups are left without a teacher; activation does not give it back.
  if (!valor) {
    ModificaRegistres(DefaultDataBase::Required(), QStringLiteral("T05Grupos"),
                      QStringLiteral("IDProfesorT05=NULL"),
                      QStringLiteral("IDProfesorT05=") + QString::number(id));
  }
  SetFlag(TEntidadActiva::Profesor, id, valor);
  Record(TEntidadActiva::Profesor, valor, CentroDeProfesor(id), 0, 0, id, 0, 0);
}

}  // namespace Activation
