#pragma once
// The month filter of the students list ("FILTRO_MES_FACTURAR"): the month and year
// to bill, handed to the framework's list filter and to the invoice window as
// framework parameters.

#include <QString>

class TDataBaseZUL;

namespace MonthFilter {

// Forgets the previous choice ("PRM_FILTRO_MES_FACTURAR", "PRM_FILTRO_ANO_FACTURAR").
void Clear();
// Sets the choice: the two parameters above and "PRMS01".."PRMS06" for the list filter
// (whether it leaves out concepts billed already is a setting of `db`).
void Apply(TDataBaseZUL& db, int month, int year);
// "Conceptos a facturar en ENERO "... for month 1..12.
QString FilterText(int month);
// "Enero".."Diciembre", the options of the window.
QString MonthName(int month);

// Plugs the body of "FILTRO_MES_FACTURAR": Clear, then `choose` (the window: false
// when cancelled, else the month and year chosen), then Apply on the calling record's
// database.
using TMonthChooser = bool (*)(int& month, int& year);
void RegisterProcedure(TMonthChooser choose);

}  // namespace MonthFilter
