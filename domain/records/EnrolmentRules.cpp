/*
 * Holds the bodies of the enrolments' rules and registers them on their data object. Changing the
 * student copies that student's code into the enrolment number. A post checks the transaction, the
 * IBAN, the group and the centres, and asks before a change of course. After the post, the
 * concepts are realigned to the enrolment's group and course. Deletion asks first, then runs the
 * enrolment cascade, leaving the row to the form.
 */
#include "domain/records/EnrolmentRules.h"

#include <QString>

#include "domain/dispatch/ActionBodies.h"
#include "domain/dispatch/DataChangeGuard.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/InactiveRecord.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/CentreLookups.h"
#include "domain/records/DeletionCascades.h"
#include "domain/records/GroupRules.h"
#include "domain/records/NewRecordDefaults.h"
#include "domain/records/StudentRules.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace EnrolmentRules {

namespace {

// Null or empty field values come out through VarAEnter as integers, so lookups further on get a
// plain int.
int Value(TSQLDataSet& dataSet, const char* field) {
  return VarAEnter(dataSet.FieldByName(QString::fromUtf8(field)).Value());
}

}  // namespace

void TakeStudentCode(TSQLDataSet& dataSet, const TField* changed) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  // Acts only on edits, and never while a guarded change is in progress. This is how the SetValue
  // below avoids running this rule again.
  if (changed == nullptr || !dataSet.Modifying() || DataChangeGuard::Active()) return;
  if (changed->FieldName().compare(QStringLiteral("IDAlumnoT02"), Qt::CaseInsensitive) != 0) return;
  // A school that numbers its enrolments by year keeps the number given.
  if (NewRecordDefaults::UsesYearNumbering(db)) return;
  // The hold is taken before the SetValue, so that field change does not come back here while it
  // is active.
  const DataChangeGuard::Hold hold;
  const QVariant student = changed->Value();
  // A cleared student leaves the enrolment number as it was.
  if (student.isNull()) return;
  dataSet.FieldByName(QStringLiteral("NMatriculaT02"))
      .SetValue(LlegeixCamp(db, QStringLiteral("T01Alumnos"), QStringLiteral("CodigoT01"),
                            QStringLiteral("IDAlumnoT01=") + ValorSQL(db, student)));
}

void CheckBeforePost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  StudentRules::StoreIban(dataSet, QStringLiteral("IBANT02"));
  const int enrolment = Value(dataSet, "IDMatriculaT02");
  const int group = Value(dataSet, "IDGrupoT02");
  // An active group is required only when the enrolment itself is active.
  if (dataSet.FieldByName(QStringLiteral("ActivaT02")).AsBoolean())
    RecordChecks::ExigeGrupoActivo(RuleDataBase::Of(dataSet), group);
  NewRecordDefaults::RequireStudentAndGroupInOneCentre(db, Value(dataSet, "IDAlumnoT02"), group);
  // The stored enrolment's centre is compared too. With enrolment centre 2, a group of centre 2
  // and a student of centre 3, MismoCentro is false and the post is refused.
  if (!CentreLookups::MismoCentro(db, Value(dataSet, "IDCentroT02"), 0, group, 0, 0, enrolment,
                                  Value(dataSet, "IDAlumnoT02")))
    throw Exception(QStringLiteral("El Alumno o el grupo no corresponden al mismo centro que la Matrícula"));
  // The course of the group stored in the database, not the one being posted. A new enrolment has
  // id 0, so every lookup gives 0 and no question is asked.
  const int storedCourse = CentreLookups::CursoDeGrupo(db, CentreLookups::GrupoDeMatricula(db, enrolment));
  // The confirmation is asked only when the enrolment already had a course and the new group's
  // course differs from it.
  if (storedCourse > 0 && CentreLookups::CursoDeGrupo(db, group) != storedCourse)
    DeletionChoice::Confirma(QStringLiteral(
        "ATENCIÓN:\n\nHa modificado el CURSO de la matrícula.\n(el grupo seleccionado corresponde a un curso "
        "distinto al anterior)\n\nEsto provocará que pierda la información sobre las notas y conceptos\nde "
        "cobro "
        "del curso actual y se incorporen los del nuevo curso.\n\nEsta operación es "
        "IRREVERSIBLE\n\n¿Continuar y "
        "modificar el curso de la matrícula?"));
}

void AlignAfterPost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  const bool active = dataSet.FieldByName(QStringLiteral("ActivaT02")).AsBoolean();
  // An inactive enrolment passes group 0, so CursoDeGrupo gives 0 too, and RealignConcepts gets no
  // course and no group.
  const int group = active ? Value(dataSet, "IDGrupoT02") : 0;
  GroupRules::RealignConcepts(db, CentreLookups::CursoDeGrupo(db, group), group,
                              QStringLiteral("Actualizando conceptos de cobro de la matrícula"));
}

void RegisterRules() {
  const int id = DataObjects::kMatriculas;
  InactiveRecord::RegisterRefusal(id, QStringLiteral("MatriculaActiva"), QStringLiteral("ActivaT02"),
                                  QStringLiteral("La matrícula no está activa, no puede modificar"));
  // Runs on every field change of the form's source. TakeStudentCode itself keeps only changes to
  // IDAlumnoT02.
  EventRules::RegisterDataChange(id, QStringLiteral("NumeroMatriculaDeAlumno"),
                                 [](TDataSource& source, TField* field, int) {
                                   if (TSQLDataSet* dataSet = source.DataSet())
                                     TakeStudentCode(*dataSet, field);
                                 });
  ActionBodies::Plug(QString(NewRecordDefaults::kEnrolStudentProcedure),
                     [](QObject*, const QVariantList&) { NewRecordDefaults::EnrolStudent(); });
  // NewEnrolment fills the new row right after insertion, before the person edits it.
  EventRules::Register(TDataSetEvent::AfterInsert, id, QStringLiteral("MatriculaNueva"),
                       [](TSQLDataSet& dataSet, int) { NewRecordDefaults::NewEnrolment(dataSet); });
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("CompruebaMatricula"),
                       [](TSQLDataSet& dataSet, int) { CheckBeforePost(dataSet); });
  EventRules::Register(TDataSetEvent::AfterPost, id, QStringLiteral("ConceptosDeLaMatricula"),
                       [](TSQLDataSet& dataSet, int) { AlignAfterPost(dataSet); });
  EventRules::Register(
      TDataSetEvent::BeforeDelete, id, QStringLiteral("EliminaMatricula"), [](TSQLDataSet& dataSet, int) {
        RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
        DeletionChoice::Confirma(QStringLiteral(
            "ATENCIÓN:\n\nSi BORRA una Matrícula perderá TODO su historial (incidencias, conceptos "
            "cobrados...)\nTiene la opción de marcar la matrícula como NO ACTIVA, de este modo "
            "conservará\nla información e historial introducido.\n\n¿Desea BORRAR la Matrícula?"));
        // borrarFila false: the cascade clears the enrolment's dependents, and the form then
        // deletes the enrolment row itself.
        DeletionCascades::EliminaMatricula(RuleDataBase::Of(dataSet), Value(dataSet, "IDMatriculaT02"),
                                           false);
      });
}

}  // namespace EnrolmentRules
