/*
 * Checks a record's direct-debit bank data: the IBAN and BIC go through CompruebaIBANyBIC, and the
 * holder's name must not be blank. Check and Acceptable share the two private helpers. A non-empty
 * message is shown as a warning and, by short-circuit, skips the holder test.
 */
#include "domain/records/AccountHolder.h"

#include "domain/banking/BicCodes.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"

namespace AccountHolder {

QString MissingHolderMessage() {
  return QStringLiteral("Es obligatorio rellenar el campo \"Nombre del titular de la domiciliación\"");
}

namespace {

// Shows the IBAN and BIC warning, if any; true when both are acceptable.
bool BankDataAcceptable(TSQLDataSet& dataSet, const QString& ibanField, const QString& bicField) {
  // An empty message means both values pass. Any other text is shown exactly as it comes back.
  const QString message = CompruebaIBANyBIC(dataSet.FieldByName(ibanField).AsString(),
                                            dataSet.FieldByName(bicField).AsString(), true);
  if (message.isEmpty()) return true;
  Dialogs::Notify(message, TDialogIcon::Warning);
  return false;
}

bool HolderMissing(TSQLDataSet& dataSet, const QString& holderField) {
  // A name of only spaces trims to empty and counts as missing.
  return dataSet.FieldByName(holderField).AsString().trimmed().isEmpty();
}

}  // namespace

void Check(TSQLDataSet& dataSet, const QString& holderField, const QString& ibanField,
           const QString& bicField) {
  // After a warning HolderMissing is never called, so a warning alone never raises and the post
  // goes on.
  if (BankDataAcceptable(dataSet, ibanField, bicField) && HolderMissing(dataSet, holderField))
    throw Exception(MissingHolderMessage());
}

bool Acceptable(TSQLDataSet& dataSet, const QString& holderField, const QString& ibanField,
                const QString& bicField) {
  return BankDataAcceptable(dataSet, ibanField, bicField) && !HolderMissing(dataSet, holderField);
}

}  // namespace AccountHolder
