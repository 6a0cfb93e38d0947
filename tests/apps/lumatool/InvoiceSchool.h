#pragma once
// A company file with a school ready for the monthly invoice run: centre 1 (the
// current centre), one course and group, series "A" numbering from 1, and `students`
// students each with one enrolment and `concepts` recurring concepts of 100 + 21 %
// VAT billed every month.

#include <QString>

class TDataBaseZUL;

void WriteInvoiceSchool(const QString& file, int students, int concepts);
// The same school written into an open database (its schema already there).
void FillInvoiceSchool(TDataBaseZUL& db, int students, int concepts);
