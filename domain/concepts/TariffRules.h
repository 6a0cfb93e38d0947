#pragma once
// The rules of the price tariffs' form: the price with and without VAT follow each
// other, and a tariff's prices reach the concepts that use it.

class TField;
class TSQLDataSet;

namespace TariffRules {

// A new tariff: the default VAT unless one is given.
void AfterInsert(TSQLDataSet& dataSet);
// While editing: the price without VAT from the price with it, and the other way round.
void DataChanged(TSQLDataSet& dataSet, const TField* changed);
// A valid VAT rate; when concepts use the tariff, asks, then brings them its prices.
void BeforePost(TSQLDataSet& dataSet);
// When concepts use the tariff, asks; they are deleted with it.
void BeforeDelete(TSQLDataSet& dataSet);

void RegisterRules();

}  // namespace TariffRules
