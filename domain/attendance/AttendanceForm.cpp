/*
 * Holds the attendance window's state without any widgets. SetEnrolment reads the student, the
 * group key and the group text; SetDate keeps only the day, and both then call Refresh. Refresh
 * reads the group's timetable for the weekday into the morning and afternoon periods, proposes a
 * kind (morning, then afternoon, then free), which copies that period's times into the span, and
 * then reads the day's absences. ReadPeriods depends on the group key that SetEnrolment stores.
 * Add and Delete change the stored absences and then read the list again so it shows the change.
 */
#include "domain/attendance/AttendanceForm.h"

#include <QDate>
#include <QTime>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/sql/SqlBuilders.h"

namespace {

// The timetable's fields of a weekday (1 Monday ... 6 Saturday) start with its name.
QString WeekdayPrefix(int dayOfWeek) {
  // Only Monday to Saturday have an entry, so a Sunday (7) gets an empty prefix and therefore no
  // class periods.
  static const char* const names[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado"};
  return dayOfWeek >= 1 && dayOfWeek <= 6 ? QString::fromLatin1(names[dayOfWeek - 1]) : QString();
}

// Formats the time of day only, for example "09:00", so both periods and absences show hours the
// same way.
QString Hour(TDateTime value) { return DayDate::ToTime(value).toString(QStringLiteral("HH:mm")); }

// The day's class period from its start and end fields ("MHI"/"MHF" or "THI"/"THF").
TClassPeriod Period(TSQLDataSet& group, const QString& prefix, const char* start, const char* end,
                    TDateTime day) {
  // The field name joins the weekday, the part and the table suffix, for example "Lunes" + "MHI" +
  // "T05" gives "LunesMHIT05".
  const TField& s = group.FieldByName(prefix + QLatin1String(start) + QStringLiteral("T05"));
  const TField& e = group.FieldByName(prefix + QLatin1String(end) + QStringLiteral("T05"));
  TClassPeriod period;
  // One time is enough for the period to exist, so a half-filled timetable still offers the kind.
  period.exists = !s.IsNull() || !e.IsNull();
  // A missing time adds 0 to the day, which leaves midnight of that day.
  period.start = day + (s.IsNull() ? 0 : DayDate::TimeOf(s.AsDateTime()));
  period.end = day + (e.IsNull() ? 0 : DayDate::TimeOf(e.AsDateTime()));
  return period;
}

// Only the date part goes into the SQL literal, so the comparison with FechaFaltaT26 does not
// depend on a time of day.
QString DaySql(TDataBaseZUL& db, TDateTime day) { return ValorSQL(db, QVariant(DayDate::DateOf(day))); }

}  // namespace

void TAttendanceForm::SetEnrolment(int enrolment) {
  // Setting the same enrolment again does nothing: the periods, the proposed kind and any span
  // that was typed are all kept.
  if (enrolment == m_enrolment) return;
  m_enrolment = enrolment;
  auto row = m_db.GetTSQLDataSet(
      QStringLiteral(
          "SELECT T02Matriculas.IDGrupoT02, T01Alumnos.NombreCompletoT01, T05Grupos.CodigoT05, "
          "T05Grupos.NombreT05 FROM (T02Matriculas LEFT JOIN T01Alumnos ON T02Matriculas.IDAlumnoT02 "
          "= T01Alumnos.IDAlumnoT01) LEFT JOIN T05Grupos ON T02Matriculas.IDGrupoT02 = "
          "T05Grupos.IDGrupoT05 WHERE IDMatriculaT02=") +
      QString::number(enrolment));
  row->Open();
  const bool found = !row->IsEmpty();
  // The group key is 0 when the enrolment is not found or has no group, and ReadPeriods then
  // queries group 0.
  m_groupKey = found && !row->Fields(0).IsNull() ? row->Fields(0).AsInteger() : 0;
  m_student = found ? row->Fields(1).AsString() : QString();
  // With code "1A" and name "Primero" this gives "(1A) Primero"; the text stays empty when there
  // is no group key.
  m_group = found && m_groupKey > 0 ? QStringLiteral("(") + row->Fields(2).AsString() + QStringLiteral(") ") +
                                          row->Fields(3).AsString()
                                    : QString();
  Refresh();
}

void TAttendanceForm::SetDate(TDateTime date) {
  // The time is removed here, so every later reading compares and stores the bare day.
  m_date = DayDate::DateOf(date);
  Refresh();
}

QString TAttendanceForm::PeriodText(const TClassPeriod& period) {
  // For example "09:00 a 14:00".
  return period.exists ? Hour(period.start) + QStringLiteral(" a ") + Hour(period.end)
                       : QStringLiteral("(Sin clase)");
}

bool TAttendanceForm::KindEnabled(TAbsenceKind kind) const {
  switch (kind) {
    case TAbsenceKind::Morning:
      return m_morning.exists;
    case TAbsenceKind::Afternoon:
      return m_afternoon.exists;
    case TAbsenceKind::Free:
      break;
  }
  // Free, and any value not named in the switch, is always enabled.
  return true;
}

void TAttendanceForm::SetKind(TAbsenceKind kind) {
  m_kind = kind;
  const TClassPeriod* period = kind == TAbsenceKind::Morning     ? &m_morning
                               : kind == TAbsenceKind::Afternoon ? &m_afternoon
                                                                 : nullptr;
  // Free leaves m_start and m_end as they were, so times that were typed survive a switch to free.
  if (period == nullptr) return;
  m_start = period->start;
  m_end = period->end;
}

void TAttendanceForm::Refresh() {
  ReadPeriods();
  // The morning is proposed before the afternoon, and free only when the day has neither period.
  SetKind(m_morning.exists     ? TAbsenceKind::Morning
          : m_afternoon.exists ? TAbsenceKind::Afternoon
                               : TAbsenceKind::Free);
  ReadAbsences();
}

void TAttendanceForm::ReadPeriods() {
  // Both periods are reset first, so every early return leaves a day with no class.
  m_morning = TClassPeriod{};
  m_afternoon = TClassPeriod{};
  // HasDate treats 100 or less as no date.
  if (m_enrolment <= 0 || !HasDate()) return;
  // QDate numbers the days from 1 for Monday to 7 for Sunday, which matches WeekdayPrefix.
  const QString prefix = WeekdayPrefix(DayDate::ToDate(m_date).dayOfWeek());
  if (prefix.isEmpty()) return;
  auto group = m_db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T05Grupos\nWHERE (IDGrupoT05=") +
                                   QString::number(m_groupKey) + QStringLiteral(")"));
  group->Open();
  if (group->IsEmpty()) return;
  // Both periods come from the same group row, and they share the prefix and the day.
  m_morning = Period(*group, prefix, "MHI", "MHF", m_date);
  m_afternoon = Period(*group, prefix, "THI", "THF", m_date);
}

void TAttendanceForm::ReadAbsences() {
  // The list is cleared first, so with no enrolment it stays empty.
  m_absences.clear();
  if (m_enrolment <= 0) return;
  auto rows = m_db.GetTSQLDataSet(
      QStringLiteral("SELECT * FROM T26FaltasAsistencia\nWHERE (IDMatriculaT26=") +
      QString::number(m_enrolment) + QStringLiteral(") ") + QStringLiteral(" AND (") +
      QStringLiteral("FechaFaltaT26") + QStringLiteral("=") + DaySql(m_db, m_date) + QStringLiteral(")"));
  rows->Open();
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const TField& start = rows->FieldByName(QStringLiteral("DHInicioFaltaT26"));
    const TField& end = rows->FieldByName(QStringLiteral("DHFinalFaltaT26"));
    // For example "De las 09:00 a las 10:00", to which the justification is then added; one
    // missing end makes the whole span unspecified.
    QString text = start.IsNull() || end.IsNull() ? QStringLiteral("(Sin horario especificado)")
                                                  : QStringLiteral("De las ") + Hour(start.AsDateTime()) +
                                                        QStringLiteral(" a las ") + Hour(end.AsDateTime());
    text += rows->FieldByName(QStringLiteral("JustificadaT26")).AsBoolean()
                ? QStringLiteral(" - Justificada")
                : QStringLiteral(" - NO Justificada");
    // The absence key is what Delete later receives for the selected item.
    m_absences.push_back({rows->FieldByName(QStringLiteral("IDFaltaAsistenciaT26")).AsInteger(), text});
  }
}

QString TAttendanceForm::OverlapMessage() {
  return QStringLiteral(
      "Esta matrícula ya tiene una falta de asistencia\nen la misma fecha que concuerda con la hora inicio y "
      "final");
}

void TAttendanceForm::Add() {
  if (m_enrolment <= 0) throw Exception(QStringLiteral("No hay ninguna matrícula a la que asignar la falta"));
  if (!HasDate()) throw Exception(Absences::NoDateMessage());
  // The span is checked as it will be stored: on the day and in order.
  TDateTime day = m_date;
  // The adjustment works on copies, so the form's boxes keep what was typed even when the check
  // refuses the span.
  TAbsenceTime start = m_start, end = m_end;
  Absences::AjustaHorasFalta(day, start, end);
  // A positive result from the search means an existing absence overlaps, and nothing is created.
  if (Absences::BuscaFaltaSolapada(m_db, 0, m_enrolment, start, end, day) > 0)
    throw Exception(OverlapMessage());
  Absences::CreaFalta(m_db, m_enrolment, start, end, day);
  // The list is read again so that the new absence appears in it.
  ReadAbsences();
}

QString TAttendanceForm::NoSelectionMessage() {
  return QStringLiteral("No hay ninguna falta seleccionada para eliminar");
}

bool TAttendanceForm::Delete(int key) {
  // A key of 0 or below means that nothing is selected.
  if (key <= 0) throw Exception(NoSelectionMessage());
  // The default answer is No, so dismissing the question deletes nothing.
  if (!Dialogs::AskYesNo(QStringLiteral("¿Eliminar la falta seleccionada?"), TDialogIcon::Question, dbNo))
    return false;
  Absences::BorraFalta(m_db, key);
  ReadAbsences();
  return true;
}
