/*
 * Stores, checks and deletes absence rows and keeps the day on which absences are being entered.
 * That day is held in two framework parameters: the date itself and its SQL text for the database.
 * Every write path first calls AjustaHorasFalta, so stored rows keep whole-day dates with ordered
 * times on that day. Overlap search compares only times of day, taken from the rows of the same
 * enrolment and day.
 */
#include "domain/attendance/Absences.h"

#include <QTime>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace Absences {

namespace {

// kFechaSQL holds the same day as text for SQL, built by the database, so both must be set
// together.
const QString kFecha = QStringLiteral("PRMFechaIntroduccionFaltas");
const QString kFechaSQL = QStringLiteral("PRMFechaIntroduccionFaltasSQL");

// Only the time of day counts, so 09:30 on any date gives 34,200,000.
int Milliseconds(TDateTime value) { return DayDate::ToTime(value).msecsSinceStartOfDay(); }

// A span as milliseconds of the day, in order.
std::pair<int, int> Span(TDateTime a, TDateTime b) {
  // Either order is accepted: 11:00 and 09:00 give {32,400,000, 39,600,000}.
  const int s = Milliseconds(a), e = Milliseconds(b);
  return s <= e ? std::pair{s, e} : std::pair{e, s};
}

QVariant TimeValue(const TAbsenceTime& time) { return time ? Var::FromDate(*time) : Var::Null(); }

}  // namespace

// Example: a day at 14:00, inicio at 11:00 on another date, fin at 09:00. The day becomes
// midnight, inicio becomes 09:00 on the day and fin becomes 11:00. If only one time is set, both
// are cleared and the absence covers the whole day.
void AjustaHorasFalta(TDateTime& dia, TAbsenceTime& inicio, TAbsenceTime& fin) {
  dia = DayDate::DateOf(dia);
  if (!inicio || !fin) {
    inicio.reset();
    fin.reset();
    return;
  }
  const TDateTime i = dia + DayDate::TimeOf(*inicio);
  const TDateTime f = dia + DayDate::TimeOf(*fin);
  inicio = std::min(i, f);
  fin = std::max(i, f);
}

int BuscaFaltaSolapada(TDataBaseZUL& db, int idFalta, int idMatricula, TAbsenceTime inicio, TAbsenceTime fin,
                       TDateTime dia) {
  // Without both times, s and e stay 0 and are never used, because the loop returns on the first
  // other row.
  const bool conHoras = inicio && fin;
  const auto [s, e] = conHoras ? Span(*inicio, *fin) : std::pair{0, 0};
  // Rows are filtered by enrolment and by the date part of dia, so times on other days never reach
  // the comparison.
  auto rows =
      db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T26FaltasAsistencia\n WHERE (IDMatriculaT26=") +
                        QString::number(idMatricula) + QStringLiteral(") ") + QStringLiteral(" AND (") +
                        QStringLiteral("FechaFaltaT26") + QStringLiteral("=") +
                        ValorSQL(db, QVariant(DayDate::DateOf(dia))) + QStringLiteral(")"));
  rows->Open();
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const int key = rows->FieldByName(QStringLiteral("IDFaltaAsistenciaT26")).AsInteger();
    // Skips the row being saved, so editing an absence does not collide with itself.
    if (key == idFalta) continue;
    const TField& start = rows->FieldByName(QStringLiteral("DHInicioFaltaT26"));
    const TField& end = rows->FieldByName(QStringLiteral("DHFinalFaltaT26"));
    // A whole-day absence on either side collides with every other.
    if (!conHoras || start.IsNull() || end.IsNull()) return key;
    const auto [rowStart, rowEnd] = Span(start.AsDateTime(), end.AsDateTime());
    // Strict comparison: an existing 09:00–10:00 and a new 10:00–11:00 give s = 36,000,000, which
    // equals rowEnd, so there is no collision. A new 09:30–10:30 gives 34,200,000 < 36,000,000, so
    // it collides.
    if (s < rowEnd && e > rowStart) return key;
  }
  return -1;
}

bool ValidDate(TDateTime dia) { return dia > 100; }

QString NoDateMessage() { return QStringLiteral("No ha indicado la fecha de la falta de asistencia"); }

// The date is checked before adjusting, so a day of 100 or less is refused even with times set.
void CreaFalta(TDataBaseZUL& db, int idMatricula, TAbsenceTime inicio, TAbsenceTime fin, TDateTime dia) {
  if (!ValidDate(dia)) throw Exception(NoDateMessage());
  AjustaHorasFalta(dia, inicio, fin);
  CreaRegistre(
      db, QStringLiteral("T26FaltasAsistencia"),
      {QStringLiteral("IDMatriculaT26"), QStringLiteral("FechaFaltaT26"), QStringLiteral("JustificadaT26"),
       QStringLiteral("ResueltaT26"), QStringLiteral("DHInicioFaltaT26"), QStringLiteral("DHFinalFaltaT26")},
      {idMatricula, QVariant(dia), false, false, TimeValue(inicio), TimeValue(fin)});
}

void BorraFalta(TDataBaseZUL& db, int idFalta) {
  EsborraRegistres(db, QStringLiteral("T26FaltasAsistencia"),
                   QStringLiteral("IDFaltaAsistenciaT26=") + QString::number(idFalta));
}

// Without the parameter, today is used, and its time is dropped either way.
TDateTime FechaFaltas() { return DayDate::DateOf(Parametres().AsDateTime(kFecha, DayDate::Now())); }

// db is needed only to turn the day into that database's SQL text.
void FijaFechaFaltas(TDataBaseZUL& db, TDateTime dia) {
  const TDateTime day = DayDate::DateOf(dia);
  Parametres().SetParametreValue(kFecha, Var::FromDate(day));
  Parametres().SetParametreValue(kFechaSQL, db.GetSQLDateTime(Var::FromDate(day)));
}

}  // namespace Absences
