/*
 * Registers the absence rules on the absences data object and ties a form's date picker to the
 * shared day being entered. A new record gets that day and both flags false. Before saving, the
 * record must be inside a transaction and have a date. Its day and times are normalised through
 * Absences::AjustaHorasFalta, and it is refused when Absences::BuscaFaltaSolapada finds another
 * absence of the enrolment that collides. The normalised values are written back only after every
 * check has passed. RegisterRules must run before the events fire.
 */
#include "domain/attendance/AbsenceRules.h"

#include "domain/attendance/Absences.h"
#include "domain/dispatch/DataChangeGuard.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/EventRules.h"
#include "domain/dispatch/RecordChecks.h"
#include "domain/dispatch/RuleDataBase.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace AbsenceRules {

namespace {

TField& F(TSQLDataSet& dataSet, const char* name) { return dataSet.FieldByName(QString::fromLatin1(name)); }

// A null field becomes an empty TAbsenceTime, which the Absences functions read as "no span".
TAbsenceTime Time(const TField& field) {
  return field.IsNull() ? TAbsenceTime() : TAbsenceTime(field.AsDateTime());
}

// Inverse of Time, so an empty time is written back as a database null.
QVariant Value(const TAbsenceTime& time) { return time ? Var::FromDate(*time) : Var::Null(); }

void AfterInsert(TSQLDataSet& dataSet) {
  F(dataSet, "FechaFaltaT26").SetValue(Var::FromDate(Absences::FechaFaltas()));
  F(dataSet, "ResueltaT26").SetValue(false);
  F(dataSet, "JustificadaT26").SetValue(false);
}

// The transaction check comes first, so a save outside a transaction is refused before any field
// is read.
void BeforePost(TSQLDataSet& dataSet) {
  RecordChecks::ExigeTransaccion(RuleDataBase::Of(dataSet));
  const TField& date = F(dataSet, "FechaFaltaT26");
  // Without a date the absence would land on the first day of the calendar.
  if (date.IsNull() || !Absences::ValidDate(date.AsDateTime())) throw Exception(Absences::NoDateMessage());
  // Works on local copies. AjustaHorasFalta may strip the day's time, clear both times when only
  // one is set, or swap them.
  TDateTime day = date.AsDateTime();
  TAbsenceTime start = Time(F(dataSet, "DHInicioFaltaT26"));
  TAbsenceTime end = Time(F(dataSet, "DHFinalFaltaT26"));
  Absences::AjustaHorasFalta(day, start, end);
  const TField& key = F(dataSet, "IDFaltaAsistenciaT26");
  const TField& enrolment = F(dataSet, "IDMatriculaT26");
  // A record with a null key or enrolment passes 0. Any key above zero is an overlap, and -1 means
  // none.
  if (Absences::BuscaFaltaSolapada(RuleDataBase::Of(dataSet), key.IsNull() ? 0 : key.AsInteger(),
                                   enrolment.IsNull() ? 0 : enrolment.AsInteger(), start, end, day) > 0)
    throw Exception(OverlappingAbsenceMessage());
  // Written back only here, so a refused save leaves the fields as the person entered them.
  F(dataSet, "FechaFaltaT26").SetValue(Var::FromDate(day));
  F(dataSet, "DHInicioFaltaT26").SetValue(Value(start));
  F(dataSet, "DHFinalFaltaT26").SetValue(Value(end));
}

}  // namespace

QString OverlappingAbsenceMessage() {
  return QStringLiteral(
      "Ya existe una falta de asistencia para la matrícula\nque concuerda con la fecha y horarios "
      "especificados");
}

// Does nothing when the form has no such picker. The picker starts on the stored day, and each
// later pick stores the new day.
void ConfigureAbsenceDate(TZULForm& form) {
  TZULControl* picker = form.FindControl(QStringLiteral("ZULdtpFechaAsignacionFaltas"));
  if (picker == nullptr) return;
  picker->SetValue(Var::FromDate(Absences::FechaFaltas()));
  TDataBaseZUL& db = RuleDataBase::Of(form);
  // Skips empty values, and also runs while a DataChangeGuard is active. The guard held during
  // FijaFechaFaltas keeps the changes that call triggers from coming back into this handler.
  const auto picked = [picker, &db] {
    if (DataChangeGuard::Active() || Var::IsNullOrEmpty(picker->Value())) return;
    const DataChangeGuard::Hold guard;
    Absences::FijaFechaFaltas(db, Var::ToDateTime(picker->Value()));
  };
  QObject::connect(picker, &TZULControl::valueChanged, picker, picked);
  // Runs once straight away, so both parameters, the SQL text included, match the day shown as
  // soon as the form is configured.
  picked();
}

// Hooks both rules, by name, to the events of the absences data object.
void RegisterRules() {
  using E = TDataSetEvent;
  const int id = DataObjects::kFaltasAsistencia;
  EventRules::Register(E::AfterInsert, id, QStringLiteral("FaltaNueva"),
                       [](TSQLDataSet& dataSet, int) { AfterInsert(dataSet); });
  EventRules::Register(E::BeforePost, id, QStringLiteral("FaltaSinSolapar"),
                       [](TSQLDataSet& dataSet, int) { BeforePost(dataSet); });
}

}  // namespace AbsenceRules
