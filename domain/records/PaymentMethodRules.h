#pragma once
// The rules of the payment methods' form: the creditor's country and SEPA identifier,
// the warning when a method that uses Norma 19 lacks its data (the method is saved
// all the same), and the 4-character bank and branch codes.

class TField;
class TSQLDataSet;

namespace PaymentMethodRules {

void BeforePost(TSQLDataSet& dataSet);
// "AgenciaT17" or "OficinaT17" of another length than 4: zeros in front, then the
// first four characters ("12" -> "0012", "12345" -> "1234").
void DataChange(TField* changed);

void RegisterRules();

}  // namespace PaymentMethodRules
