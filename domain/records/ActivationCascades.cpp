/*
 * Carries out each kind of record's change of active flag with its cascade. Deactivations walk the
 * dependants through EachRow or RowLoop, calling the level below (centre, then courses, groups,
 * enrolments), each inside its own progress scope, before writing the record's own flag.
 * Activations only require an active parent through RecordChecks. Concept realignment runs
 * EliminaHeredadosIncorrectos and then AplicaConceptos after groups change. Every write goes
 * through the same db, and this file opens no transaction of its own.
 */
#include "domain/records/ActivationCascades.h"

#include <QString>
#include <functional>

#include "domain/concepts/ConceptDeletion.h"
#include "domain/concepts/ConceptInheritance.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RowLoop.h"
#include "domain/dispatch/RulesEdition.h"
#include "domain/records/Activation.h"
#include "domain/records/CentreLookups.h"
#include "domain/records/Incidents.h"
#include "platform/core/DayDate.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"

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
void EachRow(TDataBaseZUL& db, const QString& sql, const char* keyField, const char* prefix,
             const char* codeField, int extra, const std::function<void(int key)>& step) {
  // The progress percentage comes from RowLoop::Percent. With 20 rows and extra 10, row 3 shows
  // 3×100/30 = 10%, so a caller passing 10 stops the bar short of 100 while its rows run.
  RowLoop::ForEachRow(db, sql, [&](TSQLDataSet& row, int recNo, int count) {
    SetProgress(QString::fromUtf8(prefix) + QLatin1Char('"') +
                    row.FieldByName(QString::fromUtf8(codeField)).AsString() + QLatin1Char('"'),
                RowLoop::Percent(recNo, count, extra));
    step(row.FieldByName(QString::fromUtf8(keyField)).AsInteger());
  });
}

// The incident's title and text both come from AltaBaja for the new value. Ids that do not apply
// are passed as 0. RegistraIncidencia takes the texts between grupo and profesor.
void Record(TDataBaseZUL& db, TEntidadActiva entidad, bool valor, int centro, int curso, int grupo,
            int profesor, int alumno, int matricula) {
  const TAltaBaja& texts = AltaBaja(entidad, valor);
  Incidents::RegistraIncidencia(db, centro, curso, grupo, texts.texto, texts.titulo, profesor, alumno,
                                matricula);
}

// These are declared ahead because the public cascades below call them, while their definitions
// sit in a second anonymous namespace after CambiaActivoGrupo.
void Realign(TDataBaseZUL& db, int curso, int grupo);
void DeactivateGroup(TDataBaseZUL& db, int id, bool realign);

// Each concept the query returns is deleted through EliminaConcepto, with its third argument true.
// It is used for a course's own concepts.
void DeleteConcepts(TDataBaseZUL& db, const QString& sql) {
  RowLoop::ForEachRow(db, sql, [&](TSQLDataSet& row, int, int) {
    ConceptDeletion::EliminaConcepto(
        db, row.FieldByName(QStringLiteral("IDConceptoMatriculaT14")).AsInteger(), true);
  });
}

}  // namespace

void CambiaActivoCentro(TDataBaseZUL& db, int id, bool valor) {
  const QString key = QString::number(id);
  // Activating a centre writes only its flag, with no parent check and no cascade.
  if (!valor) {
    TProgressScope progress(QStringLiteral("Desactivando centro"),
                            QStringLiteral("Desactivando los cursos del centro"));
    // Only active courses are walked. Each goes through the full CambiaActivoCurso, so each leaves
    // its own incident.
    EachRow(db,
            QStringLiteral("SELECT * FROM T03Cursos\nWHERE (IDCentroT03=") + key +
                QStringLiteral(") AND (ActivoT03)"),
            "IDCursoT03", "Desactivando curso: ", "CodigoT03", 10,
            [&db](int course) { CambiaActivoCurso(db, course, false); });
    progress.End();
  }
  // The centre itself records no incident, unlike every other entity.
  SetFlag(db, TEntidadActiva::Centro, id, valor);
}

void CambiaActivoCurso(TDataBaseZUL& db, int id, bool valor) {
  const QString key = QString::number(id);
  if (valor) {
    // An inactive centre refuses the course's activation before anything is written.
    RecordChecks::ExigeCentroActivo(db, CentroDeCurso(db, id));
  } else {
    TProgressScope progress(QStringLiteral("Desactivando curso"),
                            QStringLiteral("Desactivando los grupos del curso"));
    // Each group's deactivation would re-align the inherited concepts and grade rows
    // of the whole course; with every group of the course going inactive the result
    // is the same when it is done once, after the last group.
    int groups = 0;
    // Every group is walked, inactive ones too, and none realigns on its own. The count decides
    // whether the single realignment below is needed.
    EachRow(db, QStringLiteral("SELECT * FROM T05Grupos\nWHERE IDCursoT05=") + key, "IDGrupoT05",
            "Desactivando Grupo: ", "CodigoT05", 10, [&db, &groups](int group) {
              DeactivateGroup(db, group, false);
              ++groups;
            });
    // A course with no groups skips realignment. Otherwise it runs once, with grupo 0.
    if (groups > 0) Realign(db, id, 0);
    SetProgress(QStringLiteral("Eliminando conceptos del curso"), 99);
    // The course's own concepts are deleted after its enrolments have lost theirs through the
    // groups.
    DeleteConcepts(db, QStringLiteral("SELECT * FROM T14ConceptosMatricula\nWHERE IDCursoT14=") + key);
    // The report cards of an inactive course are closed; activation does not reopen them.
    if (!RulesEdition::Lite())
      ModificaRegistres(db, QStringLiteral("T24BoletinesNotas"), QStringLiteral("BloqueadoT24=TRUE"),
                        QStringLiteral("IDCursoT24=") + key);
    progress.End();
  }
  SetFlag(db, TEntidadActiva::Curso, id, valor);
  // On both paths the flag and the incident come last. The incident's centre is looked up from the
  // course.
  Record(db, TEntidadActiva::Curso, valor, CentroDeCurso(db, id), id, 0, 0, 0, 0);
}

void CambiaActivoGrupo(TDataBaseZUL& db, int id, bool valor) {
  if (valor) {
    // The group's course must be active. Then flag, incident and realignment follow in that order,
    // using this group's id.
    RecordChecks::ExigeCursoActivo(db, CursoDeGrupo(db, id));
    SetFlag(db, TEntidadActiva::Grupo, id, true);
    Record(db, TEntidadActiva::Grupo, true, CentroDeGrupo(db, id), 0, id, 0, 0, 0);
    Realign(db, CursoDeGrupo(db, id), id);
  } else {
    // Deactivation realigns inside DeactivateGroup, since realign is true here.
    DeactivateGroup(db, id, true);
  }
}

namespace {

void Realign(TDataBaseZUL& db, int curso, int grupo) {
  ConceptInheritance::EliminaHeredadosIncorrectos(db);
  ConceptInheritance::AplicaConceptos(db, curso, grupo);
}

void DeactivateGroup(TDataBaseZUL& db, int id, bool realign) {
  TProgressScope progress(QStringLiteral("Desactivando Grupo"),
                          QStringLiteral("Desactivando las Matrículas del Grupo"));
  // Every enrolment, also those already inactive.
  EachRow(db, QStringLiteral("SELECT * FROM T02Matriculas\nWHERE IDGrupoT02=") + QString::number(id),
          "IDMatriculaT02", "Desactivando la matrícula ", "NMatriculaT02", 0,
          [&db](int enrolment) { CambiaActivaMatricula(db, enrolment, false, false); });
  progress.End();
  SetFlag(db, TEntidadActiva::Grupo, id, false);
  Record(db, TEntidadActiva::Grupo, false, CentroDeGrupo(db, id), 0, id, 0, 0, 0);
  // realign is false only when called from a course deactivation, which realigns once after its
  // last group.
  if (realign) Realign(db, CursoDeGrupo(db, id), id);
}

}  // namespace

void CambiaActivaMatricula(TDataBaseZUL& db, int id, bool valor, bool reaplicar) {
  const QString key = QString::number(id);
  if (valor) {
    // Both the enrolment's group and its student must be active before it can be activated.
    RecordChecks::ExigeGrupoActivo(db, GrupoDeMatricula(db, id));
    RecordChecks::ExigeAlumnoActivo(db, CentreLookups::AlumnoDeMatricula(db, id));
  } else {
    TProgressScope progress(QStringLiteral("Eliminando Conceptos"),
                            QStringLiteral("Eliminando Conceptos de matrícula"));
    RowLoop::ForEachRow(
        db, QStringLiteral("SELECT * FROM T14ConceptosMatricula\nWHERE IDMatriculaT14=") + key,
        [&](TSQLDataSet& row, int recNo, int count) {
          // This shows a count such as 2/8, with the percentage from RowLoop::Percent without
          // extra.
          SetProgress(QStringLiteral("Elminando el concepto %1/%2").arg(recNo).arg(count),
                      RowLoop::Percent(recNo, count));
          ConceptDeletion::EliminaConcepto(
              db, row.FieldByName(QStringLiteral("IDConceptoMatriculaT14")).AsInteger(), true);
        });
    progress.End();
  }
  // An active enrolment has no leaving date; a leaving date once set is kept.
  const QString today = QString::number(static_cast<int>(DayDate::Today()));
  const QString leaving =
      valor ? QStringLiteral("NULL")
            : QStringLiteral("IIF(FechaBajaT02 IS NULL,") + today + QStringLiteral(",FechaBajaT02)");
  // The flag and the leaving date are set in one UPDATE, so they are written together.
  ModificaRegistres(
      db, QStringLiteral("T02Matriculas"),
      QStringLiteral("ActivaT02=") + ValorSQL(db, valor) + QStringLiteral(",FechaBajaT02=") + leaving,
      QStringLiteral("IDMatriculaT02=") + key);
  // The incident carries only the centre and the enrolment id.
  Record(db, TEntidadActiva::Matricula, valor, CentroDeMatricula(db, id), 0, 0, 0, 0, id);
  // The concepts are reapplied for either value of valor. The group and student cascades pass
  // false, and only the enrolment procedure passes true.
  if (reaplicar) {
    const int group = GrupoDeMatricula(db, id);
    ConceptInheritance::AplicaConceptos(db, CursoDeGrupo(db, group), group);
  }
}

void CambiaActivoAlumno(TDataBaseZUL& db, int id, bool valor) {
  if (valor) {
    RecordChecks::ExigeCentroActivo(db, CentroDeAlumno(db, id));
  } else {
    const QString title = QStringLiteral("Desactivando matrículas del Alumno");
    TProgressScope progress(title, title);
    // Every enrolment of the student, in any group, is deactivated with reaplicar false.
    EachRow(db, QStringLiteral("SELECT * FROM T02Matriculas\nWHERE IDAlumnoT02=") + QString::number(id),
            "IDMatriculaT02", "Desactivando matrícula ", "NMatriculaT02", 0,
            [&db](int enrolment) { CambiaActivaMatricula(db, enrolment, false, false); });
    progress.End();
  }
  SetFlag(db, TEntidadActiva::Alumno, id, valor);
  Record(db, TEntidadActiva::Alumno, valor, CentroDeAlumno(db, id), 0, 0, 0, id, 0);
}

void CambiaActivoProfesor(TDataBaseZUL& db, int id, bool valor) {
  // The teacher's groups are left without a teacher; activation does not give it back.
  if (!valor) {
    // Every group this teacher taught is cleared, whatever that group's own active state.
    ModificaRegistres(db, QStringLiteral("T05Grupos"), QStringLiteral("IDProfesorT05=NULL"),
                      QStringLiteral("IDProfesorT05=") + QString::number(id));
  }
  SetFlag(db, TEntidadActiva::Profesor, id, valor);
  Record(db, TEntidadActiva::Profesor, valor, CentroDeProfesor(db, id), 0, 0, id, 0, 0);
}

}  // namespace Activation
