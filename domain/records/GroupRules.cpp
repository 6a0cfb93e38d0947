/*
 * Enforces the rules of the groups' form through handlers registered on the groups' data object.
 * Before a post, it requires a transaction, an active course for an active group and a course of
 * the group's centre, and asks before a course change. After a post, it realigns the inherited
 * concepts of the group's enrolments through RealignConcepts, which first drops the concepts that
 * no longer fit and then applies the current ones. Before a delete, it cascades according to the
 * option window's answer.
 */
#include "domain/records/GroupRules.h"

#include "domain/concepts/ConceptInheritance.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/InactiveRecord.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/CentreLookups.h"
#include "domain/records/DeletionCascades.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"
#include "shell/progress/TProgressScope.h"

namespace GroupRules {

namespace {

// Integer value of the named field, read through VarAEnter; the name is taken as UTF-8.
int Value(TSQLDataSet& dataSet, const char* field) {
  return VarAEnter(dataSet.FieldByName(QString::fromUtf8(field)).Value());
}

}  // namespace

void CheckBeforePost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  const int group = Value(dataSet, "IDGrupoT05");
  const int course = Value(dataSet, "IDCursoT05");
  if (dataSet.FieldByName(QStringLiteral("ActivoT05")).AsBoolean())
    RecordChecks::ExigeCursoActivo(RuleDataBase::Of(dataSet), course);
  // Only the centre, course and group are compared; the zeros fill the keys a group does not
  // carry.
  if (!CentreLookups::MismoCentro(db, Value(dataSet, "IDCentroT05"), course, group, 0, 0, 0, 0))
    throw Exception(QStringLiteral("El Curso del grupo corresponde a un CENTRO DISTINTO"));
  // The course still stored in T05Grupos for this group, which a before-post handler reads before
  // the edited value is written.
  const int stored = VarAEnter(LlegeixCamp(db, QStringLiteral("T05Grupos"), QStringLiteral("IDCursoT05"),
                                           QStringLiteral("IDGrupoT05=") + QString::number(group)));
  // Only a stored course above 0 that differs from the edited one asks: stored 3 and edited 5
  // asks, stored 5 and edited 5 does not, and a group with no stored course is posted without a
  // question.
  if (stored > 0 && stored != course)
    DeletionChoice::Confirma(
        QStringLiteral("ATENCIÓN:\n\nHa modificado el CURSO del grupo.\n\nEsto provocará que TODAS LAS "
                       "MATRÍCULAS de este grupo\n"
                       "se incorporen al nuevo grupo seleccionado, y pierdan\nsu información de notas, "
                       "conceptos de cobro...\n\n"
                       "Esta operación es IRREVERSIBLE\n\n¿Continuar y modificar el curso?"));
}

void AlignAfterPost(TSQLDataSet& dataSet) {
  TDataBaseZUL& db = RuleDataBase::Of(dataSet);
  const int group = Value(dataSet, "IDGrupoT05");
  // A group key of 0 or less cannot say whose enrolments to realign, so the post stops with an
  // exception.
  if (group <= 0) throw Exception(QStringLiteral("No se puede determinar la clase"));
  const bool active = dataSet.FieldByName(QStringLiteral("ActivoT05")).AsBoolean();
  // An inactive group passes course 0, so no course concepts are applied; an active group 7 of
  // course 3 applies course 3 and group 7.
  RealignConcepts(db, active ? Value(dataSet, "IDCursoT05") : 0, group,
                  QStringLiteral("Actualizando conceptos de cobro de la clase"));
}

void RealignConcepts(TDataBaseZUL& db, int curso, int grupo, const QString& text) {
  TProgressScope progress(QStringLiteral("Actualizando datos"), text);
  // Dropping comes before applying, so concepts left from an old course do not stay beside the new
  // ones.
  ConceptInheritance::EliminaHeredadosIncorrectos(db);
  ConceptInheritance::AplicaConceptos(db, curso, grupo);
  // End is reached only when both steps return without raising.
  progress.End();
}

void RegisterRules() {
  const int id = DataObjects::kGrupos;
  // Editing a group whose ActivoT05 is false is refused with this message.
  InactiveRecord::RegisterRefusal(id, QStringLiteral("GrupoActivo"), QStringLiteral("ActivoT05"),
                                  QStringLiteral("El grupo no está activo, no puede modificar"));
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("CompruebaGrupo"),
                       [](TSQLDataSet& dataSet, int) { CheckBeforePost(dataSet); });
  EventRules::Register(TDataSetEvent::AfterPost, id, QStringLiteral("ConceptosDelGrupo"),
                       [](TSQLDataSet& dataSet, int) { AlignAfterPost(dataSet); });
  EventRules::Register(
      TDataSetEvent::BeforeDelete, id, QStringLiteral("EliminaGrupo"), [](TSQLDataSet& dataSet, int) {
        RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
        const int group = Value(dataSet, "IDGrupoT05");
        // The option window's answer 1 is passed as true and any other answer as false; the last
        // argument is always false here.
        DeletionCascades::EliminaGrupo(RuleDataBase::Of(dataSet), group,
                                       DeletionChoice::Elige(TDeletionTarget::Group, group) == 1, false);
      });
}

}  // namespace GroupRules
