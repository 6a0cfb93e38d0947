#pragma once
// The rules of the invoice forms: headers (created by hand only when the options
// allow it, numbered from their series, deleted only by the invoice actions) and
// lines (amounts as the person types, the header's totals kept current). Collected
// and returned invoices cannot be changed through them.

class TSQLDataSet;

namespace InvoiceRules {

void CabeceraAntesDeInsertar(TSQLDataSet& dataSet);
void CabeceraDespuesDeInsertar(TSQLDataSet& dataSet);
void CabeceraAntesDeEditar(TSQLDataSet& dataSet);
// The student's centre; a new invoice with a series and no number takes the series'
// next number, and the series advances in the post's own transaction.
void CabeceraAntesDeGuardar(TSQLDataSet& dataSet);
void CabeceraAntesDeBorrar(TSQLDataSet& dataSet);
void CabeceraDespuesDeGuardar(TSQLDataSet& dataSet);

void RegisterRules();

}  // namespace InvoiceRules
