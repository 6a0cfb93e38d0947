#pragma once
// What the window "Faltas de Asistencia" holds, headless: an enrolment and a day,
// the group's class periods of that weekday (morning and afternoon), the kind of
// absence with its proposed span, and the enrolment's absences of that day. "Añadir
// Falta" records an absence; "Borrar" deletes the chosen one after a question.

#include <QString>
#include <vector>

#include "domain/attendance/Absences.h"

// A class period of the day: it exists when the timetable gives its start or its
// end; a missing time counts as midnight.
struct TClassPeriod {
  bool exists = false;
  TDateTime start = 0;
  TDateTime end = 0;
};

// "Clase de la Mañana", "Clase de la Tarde", "Horario Libre".
enum class TAbsenceKind { Morning, Afternoon, Free };

struct TAbsenceItem {
  int key = 0;
  QString text;  // "De las 09:00 a las 10:00 - NO Justificada"
};

class TAttendanceForm {
public:
  explicit TAttendanceForm(TDataBaseZUL& db) : m_db(db) {}

  int Enrolment() const { return m_enrolment; }
  // Reads the enrolment's student and group (when it is another one) and refreshes.
  void SetEnrolment(int enrolment);
  QString Student() const { return m_student; }
  QString Group() const { return m_group; }  // "(" code ") " name

  // The day (time removed); 100 or less is no date.
  TDateTime Date() const { return m_date; }
  bool HasDate() const { return Absences::ValidDate(m_date); }
  void SetDate(TDateTime date);
  // The date can be changed once there is an enrolment.
  bool DateEnabled() const { return m_enrolment > 0; }

  const TClassPeriod& Morning() const { return m_morning; }
  const TClassPeriod& Afternoon() const { return m_afternoon; }
  // "hh:nn a hh:nn", or "(Sin clase)".
  static QString PeriodText(const TClassPeriod& period);

  // Morning and afternoon only for an existing class period; free always.
  bool KindEnabled(TAbsenceKind kind) const;
  TAbsenceKind Kind() const { return m_kind; }
  // The morning or afternoon copies its period's times into the span; free keeps it.
  void SetKind(TAbsenceKind kind);

  // The two time boxes "Desde las" and "Hasta las"; empty is no time.
  TAbsenceTime Start() const { return m_start; }
  TAbsenceTime End() const { return m_end; }
  void SetStart(TAbsenceTime time) { m_start = time; }
  void SetEnd(TAbsenceTime time) { m_end = time; }

  const std::vector<TAbsenceItem>& Absences() const { return m_absences; }

  // Records the absence of the span on the day. Refused without an enrolment,
  // without a date (Absences::NoDateMessage) and when it overlaps one already
  // there (OverlapMessage); the span is put in order before it is checked.
  void Add();
  static QString OverlapMessage();

  // Deletes the absence after "¿Eliminar la falta seleccionada?"; false when the
  // answer is No. Refused without a key (NoSelectionMessage).
  bool Delete(int key);
  static QString NoSelectionMessage();

  // Reads the class periods and the absences again, and proposes the kind.
  void Refresh();

private:
  void ReadPeriods();
  void ReadAbsences();

  TDataBaseZUL& m_db;
  int m_enrolment = 0;
  int m_groupKey = 0;
  QString m_student;
  QString m_group;
  TDateTime m_date = 0;
  TClassPeriod m_morning;
  TClassPeriod m_afternoon;
  TAbsenceKind m_kind = TAbsenceKind::Free;
  TAbsenceTime m_start;
  TAbsenceTime m_end;
  std::vector<TAbsenceItem> m_absences;
};
