/*
 * Implements the teacher record's rules and registers them as event rules on the teachers' data
 * object. Before a post, they require a transaction and check the bank data; before a delete, they
 * ask for confirmation and cascade the deletion.
 */
#include "domain/records/TeacherRules.h"

#include <QString>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/DeletionChoice.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/AccountHolder.h"
#include "domain/records/DeletionCascades.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace TeacherRules {

void CheckBankData(TSQLDataSet& dataSet) {
  const QString iban = QStringLiteral("IBANT04");
  // A teacher without an IBAN skips the holder and BIC checks entirely.
  if (dataSet.FieldByName(iban).AsString().isEmpty()) return;
  AccountHolder::Check(dataSet, QStringLiteral("CCCNombreTitularT04"), iban, QStringLiteral("BICT04"));
}

void RegisterRules() {
  const int id = DataObjects::kProfesores;
  EventRules::Register(
      TDataSetEvent::BeforePost, id, QStringLiteral("ExigeTransaccion"),
      [](TSQLDataSet& dataSet, int) { RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet)); });
  EventRules::Register(TDataSetEvent::BeforePost, id, QStringLiteral("CompruebaTitularCuenta"),
                       [](TSQLDataSet& dataSet, int) { CheckBankData(dataSet); });
  EventRules::Register(
      TDataSetEvent::BeforeDelete, id, QStringLiteral("EliminaProfesor"), [](TSQLDataSet& dataSet, int) {
        // The transaction is required before the question is asked, so a deletion outside one
        // fails without prompting.
        RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
        DeletionChoice::Confirma(
            QStringLiteral("Si Borra el profesor no se borrarán los grupos que tenga,\npero perderá toda la "
                           "información del mismo (incluídas las incidencias)\n\n¿Desea continuar?"));
        // The key comes from the current record, the one about to be deleted.
        DeletionCascades::EliminaProfesor(RuleDataBase::Of(dataSet),
                                          dataSet.FieldByName(QStringLiteral("IDProfesorT04")).AsInteger(),
                                          false);
      });
}

}  // namespace TeacherRules
