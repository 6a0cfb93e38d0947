/*
 * Registers one BeforePost rule on the teachers' data object. When IBANT04 is filled in, the rule
 * hands the record and the names of its holder, IBAN and BIC fields to AccountHolder::Check.
 */
#include "rules/TeacherRules.h"

#include <QString>

#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "rules/AccountHolder.h"
#include "rules/DataObjects.h"
#include "rules/EventRules.h"

namespace TeacherRules {

void CheckBankData(TSQLDataSet& dataSet) {
  const QString iban = QStringLiteral("IBANT04");
  // An empty IBAN skips the whole check, so a teacher without bank data posts unchecked.
  if (dataSet.FieldByName(iban).AsString().isEmpty()) return;
  AccountHolder::Check(dataSet, QStringLiteral("CCCNombreTitularT04"), iban, QStringLiteral("BICT04"));
}

void RegisterRules() {
  EventRules::Register(TDataSetEvent::BeforePost, DataObjects::kProfesores,
                       QStringLiteral("CompruebaTitularCuenta"),
                       [](TSQLDataSet& dataSet, int) { CheckBankData(dataSet); });
}

}  // namespace TeacherRules
