#pragma once
// Settlements: a centre charged, course by course, a fixed amount (ImporteColabT03)
// per enrolment active at the end of a period. A settlement is a header
// (T27LiquidacionesCab) with its lines (T28LiquidacionesCue).

#include <QString>

#include "platform/core/Currency.h"
#include "platform/core/DayDate.h"

class TDataBaseZUL;

namespace Settlements {

// Adds to the settlement `cabecera` (below 1: a new one, numbered after the centre's
// last) one line per course of the centre with enrolments active on `final`, each
// description starting with `prefijo`, and sets its total. One transaction: a failure
// leaves nothing behind. Returns the settlement's key. A period that starts after it
// ends, or a centre that does not exist, is refused before anything is written.
int GeneraLiquidacion(TDataBaseZUL& db, int centro, int cabecera, TDateTime final, TDateTime inicial,
                      TDateTime fecha, const QString& prefijo, const QString& descripcion);

// A line's amount: units × price to four decimals, then to cents (halves away from zero).
Currency ImporteLinea(Currency precio, Currency unidades);

// Sets the settlement's ImporteLiquidadoT27 to the sum of its lines (0 without lines).
void TotalLiquidacion(TDataBaseZUL& db, int id);

// "La fecha inicial es posterior a la fecha final".
QString ReversedPeriodMessage();

}  // namespace Settlements
