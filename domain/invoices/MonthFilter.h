#pragma once
// The month filter of the students list ("FILTRO_MES_FACTURAR"): the month and year
// to bill, handed to the framework's list filter and to the invoice window as
// framework parameters.

#include <QString>

class TDataBaseZUL;
class TQuerySQL;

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

// The list filter of the month: its name, and the condition on a students list that
// keeps the students with concepts to bill in that month (active concepts of their
// enrolments marked for the month; when the options avoid billing a concept twice in
// a month, only those not billed yet for that month and year).
inline constexpr QLatin1StringView kListFilter{"mes"};
QString StudentsCondition(TDataBaseZUL& db, int month, int year);
// Narrows the students list to them, captioned "Conceptos a facturar en ENERO 2027";
// once the person removes that filter the month chosen is forgotten (Clear).
void FilterStudents(TQuerySQL& students, TDataBaseZUL& db, int month, int year);

// "Facturar el mes": the month's invoices for every student of the current centre.
// Needs a current centre; asks the month and year (the month filter above), narrows
// the students list to the current centre and to the students with concepts to bill
// that month, and opens the invoice window over it with that month and the whole
// list. The students list is the calling form when it is one, else the one the main
// window opens (NodeForms).
inline constexpr QLatin1StringView kBillMonthProcedure{"FACTURAR_MES"};
QString BillMonthDescription();

// Plugs the bodies of "FILTRO_MES_FACTURAR" (Clear, then `choose`: the window, false
// when cancelled, else the month and year chosen; then Apply on the calling record's
// database) and of "FACTURAR_MES".
using TMonthChooser = bool (*)(int& month, int& year);
void RegisterProcedure(TMonthChooser choose);

}  // namespace MonthFilter
