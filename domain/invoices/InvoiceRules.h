#pragma once
// The rules of the invoice forms: headers (created by hand only when the options
// allow it, numbered from their series, deleted only by the invoice actions) and
// lines (amounts as the person types, the header's totals kept current). Collected
// and returned invoices cannot be changed through them.

class TSQLDataSet;

namespace InvoiceRules {

void HeaderBeforeInsert(TSQLDataSet& dataSet);
void HeaderAfterInsert(TSQLDataSet& dataSet);
void HeaderBeforeEdit(TSQLDataSet& dataSet);
// The student's centre; a new invoice with a series and no number takes the series'
// next number, and the series advances in the post's own transaction.
void HeaderBeforePost(TSQLDataSet& dataSet);
void HeaderBeforeDelete(TSQLDataSet& dataSet);
void HeaderAfterPost(TSQLDataSet& dataSet);

void RegisterRules();

}  // namespace InvoiceRules
