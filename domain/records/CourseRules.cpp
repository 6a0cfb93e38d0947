/*
 * Registers the courses' three rules on their data object: a refusal to edit a course whose
 * ActivoT03 is off, a transaction check before each post, and a before-delete rule that runs the
 * course cascade.
 */
#include "domain/records/CourseRules.h"

#include <QString>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/InactiveRecord.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/DeletionCascades.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace CourseRules {

void RegisterRules() {
  const int id = DataObjects::kCursos;
  InactiveRecord::RegisterRefusal(id, QStringLiteral("CursoActivo"), QStringLiteral("ActivoT03"),
                                  QStringLiteral("El curso no está activo, no puede modificar"));
  EventRules::Register(
      TDataSetEvent::BeforePost, id, QStringLiteral("ExigeTransaccion"),
      [](TSQLDataSet& dataSet, int) { RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet)); });
  EventRules::Register(
      TDataSetEvent::BeforeDelete, id, QStringLiteral("EliminaCurso"), [](TSQLDataSet& dataSet, int) {
        RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
        const int course = dataSet.FieldByName(QStringLiteral("IDCursoT03")).AsInteger();
        // An answer of 1 from the option window deletes the course's groups too. Any other answer
        // keeps them, with IDCursoT05 set to NULL. borrarFila false leaves the course row to the
        // form.
        DeletionCascades::EliminaCurso(RuleDataBase::Of(dataSet), course,
                                       DeletionChoice::Elige(TDeletionTarget::Course, course) == 1, false);
      });
}

}  // namespace CourseRules
