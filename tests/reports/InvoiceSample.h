#pragma once
// Invoices to print: a direct-debit payment method and invoice A-57 (a 21 % line and
// an exempt one, two VAT slots, two text lines) and, with `extraLines` > 0, invoice
// A-58 of that many lines at 21 %. Also the text of a PDF through pdftotext.

#include <QByteArray>
#include <QString>

class TDataBaseZUL;

void WriteSampleInvoices(TDataBaseZUL& db, int extraLines = 0);
// The school's company data in the framework parameters.
void SetSampleCompany();
// The payment method keeps no creditor identifier, only its business code "3" and
// presenter "B12345678", from which the program makes one.
void ForgetSampleCreditorIdentifier(TDataBaseZUL& db);
// A list of the invoices' totals (kind 103): "Total NUMBER: AMOUNT", the amount with
// no mask of its own, so it follows the program's currency mask.
QByteArray InvoiceTotalsDefinition();
// The PDF's text, pages separated by form feeds.
QString PdfText(const QString& pdf);
