/*
 * Turns a false active flag into a refusal and registers it as a named BeforeEdit rule, so
 * registering it again replaces it rather than running it twice.
 */
#include "domain/dispatch/InactiveRecord.h"

#include "domain/dispatch/EventRules.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace InactiveRecord {

void Refuse(TSQLDataSet& dataSet, const QString& activeField, const QString& message) {
  if (dataSet.FieldByName(activeField).AsBoolean()) return;
  throw Exception(message);
}

void RegisterRefusal(int id, const QString& name, const QString& activeField, const QString& message) {
  // The lambda holds its own copies of the field name and message.
  EventRules::Register(
      TDataSetEvent::BeforeEdit, id, name,
      [activeField, message](TSQLDataSet& dataSet, int) { Refuse(dataSet, activeField, message); });
}

}  // namespace InactiveRecord
