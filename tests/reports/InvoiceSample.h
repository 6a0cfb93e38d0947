#pragma once
// Invoices to print: a direct-debit payment method and invoice A-57 (a 21 % line and
// an exempt one, two VAT slots, two text lines) and, with `extraLines` > 0, invoice
// A-58 of that many lines at 21 %. Also the text of a PDF through pdftotext.

#include <QString>

class TDataBaseZUL;

void WriteSampleInvoices(TDataBaseZUL& db, int extraLines = 0);
// The school's company data in the framework parameters.
void SetSampleCompany();
// The PDF's text, pages separated by form feeds.
QString PdfText(const QString& pdf);
