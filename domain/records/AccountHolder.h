#pragma once
// The bank-data check of a record that carries a direct-debit account: the IBAN with
// its BIC, and the holder's name.

#include <QString>

class TSQLDataSet;

namespace AccountHolder {

// A doubtful IBAN or BIC (foreign IBANs included) is shown as a warning and the post
// goes on; when both are acceptable the holder's name is required.
void Check(TSQLDataSet& dataSet, const QString& holderField, const QString& ibanField,
           const QString& bicField);

// The same check without the refusal: false when a warning was shown or the holder's
// name is missing.
bool Acceptable(TSQLDataSet& dataSet, const QString& holderField, const QString& ibanField,
                const QString& bicField);

// The refusal raised when the holder's name is missing.
QString MissingHolderMessage();

}  // namespace AccountHolder
