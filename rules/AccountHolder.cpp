/*
 * Validates an account's IBAN and BIC, and requires the holder's name, for the named fields of a
 * data set.
 */
#include "rules/AccountHolder.h"

#include "App/CodiComu/bank/BicCodes.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace AccountHolder {

QString MissingHolderMessage() {
  return QStringLiteral("Es obligatorio rellenar el campo \"Nombre del titular de la domiciliación\"");
}

void Check(TSQLDataSet& dataSet, const QString& holderField, const QString& ibanField,
           const QString& bicField) {
  const QString message = CompruebaIBANyBIC(dataSet.FieldByName(ibanField).AsString(),
                                            dataSet.FieldByName(bicField).AsString(), true);
  // An IBAN/BIC problem is only shown as a warning. The function then returns without checking the
  // holder or throwing.
  if (!message.isEmpty()) {
    Dialogs::Notify(message, TDialogIcon::Warning);
    return;
  }
  // A holder made only of spaces counts as missing, and an exception carries the message.
  if (dataSet.FieldByName(holderField).AsString().trimmed().isEmpty())
    throw Exception(MissingHolderMessage());
}

}  // namespace AccountHolder
