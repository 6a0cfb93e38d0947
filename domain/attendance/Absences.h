#pragma once
// Absences from class (T26FaltasAsistencia): one enrolment, one day, an optional time
// span. Two absences of an enrolment on a day may not overlap; an absence without a
// span covers the whole day. The day on which absences are being entered is the
// framework parameter "PRMFechaIntroduccionFaltas".

#include <QString>
#include <optional>

#include "platform/core/DayDate.h"

class TDataBaseZUL;

// A time of an absence; empty is null.
using TAbsenceTime = std::optional<TDateTime>;

namespace Absences {

// dia loses its time; with either time null both become null; otherwise both move
// onto dia (their own time of day) and the earlier one becomes inicio.
void AjustaHorasFalta(TDateTime& dia, TAbsenceTime& inicio, TAbsenceTime& fin);

// The key of the first absence of the enrolment on that day (other than idFalta)
// that collides with the span inicio–fin, or -1. Only times of day count, each span
// taken in order whatever order it was given in; touching spans do not collide, an
// absence without a span collides with every other.
int BuscaFaltaSolapada(TDataBaseZUL& db, int idFalta, int idMatricula, TAbsenceTime inicio, TAbsenceTime fin,
                       TDateTime dia);

// Adjusts and inserts a new absence, neither justified nor dealt with. A day of 100 or
// less (no date given) is refused with NoDateMessage().
void CreaFalta(TDataBaseZUL& db, int idMatricula, TAbsenceTime inicio, TAbsenceTime fin, TDateTime dia);
void BorraFalta(TDataBaseZUL& db, int idFalta);

// True for a day a person gave (above 100); 0 and nearby stand for no date.
bool ValidDate(TDateTime dia);
QString NoDateMessage();

// The day being entered ("PRMFechaIntroduccionFaltas", today without it), without time.
TDateTime FechaFaltas();
// Sets "PRMFechaIntroduccionFaltas" to the day and "PRMFechaIntroduccionFaltasSQL" to
// its SQL text in db.
void FijaFechaFaltas(TDataBaseZUL& db, TDateTime dia);

}  // namespace Absences
