/*
 * Registers the courses' rules on their data object: the inactive-course refusal, a transaction
 * required before any post, and a deletion that asks what happens to the course's groups before
 * cascading.
 */
#include "rules/CourseRules.h"

#include <QString>

#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/DataObjects.h"
#include "rules/DeletionCascades.h"
#include "rules/DeletionChoice.h"
#include "rules/EventRules.h"
#include "rules/InactiveRecord.h"
#include "rules/RecordChecks.h"
#include "rules/RuleDataBase.h"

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
        // This check runs before the choice is asked, so the transaction check comes before any
        // question to the person.
        RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
        const int course = dataSet.FieldByName(QStringLiteral("IDCursoT03")).AsInteger();
        // The groups go with the course only when Elige returns 1, the first option; any other
        // result passes false.
        DeletionCascades::EliminaCurso(RuleDataBase::Of(dataSet), course,
                                       DeletionChoice::Elige(TDeletionTarget::Course, course) == 1, false);
      });
}

}  // namespace CourseRules
