/*
 * Defines two processes, adding and deleting an absence, each with a window launch and a headless
 * core. Both cores open a TAttendanceForm on the required enrolment and the given or current entry
 * day. They check the arguments against what the form shows, act through the form, and then report
 * every absence the form lists. The window specs build their arguments from the calling query's
 * enrolment, the stored entry day and a removing flag.
 */
#include "domain/attendance/AttendanceCores.h"

#include "domain/attendance/AttendanceForm.h"
#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/dispatch/TProcessDefinition.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"

namespace AttendanceCores {

namespace {

// A missing argument comes back as an invalid QVariant, which the callers treat as empty.
QVariant Optional(const TProcessRun& run, const char* name) {
  return run.arguments.value(QString::fromLatin1(name));
}

TAbsenceTime Time(const TProcessRun& run, const char* name) {
  const QVariant value = Optional(run, name);
  return Var::IsNullOrEmpty(value) ? TAbsenceTime() : TAbsenceTime(Var::ToDateTime(value));
}

// The window on the enrolment ("Matricula") and the day ("Fecha", the day being
// entered without it).
void Open(TAttendanceForm& form, const TProcessRun& run) {
  // "Matricula" is required. A missing or empty "Fecha" falls back to Absences::FechaFaltas.
  form.SetEnrolment(ProcessCores::RequiredArgument(run, QStringLiteral("Matricula")).toInt());
  const QVariant date = Optional(run, "Fecha");
  form.SetDate(Var::IsNullOrEmpty(date) ? Absences::FechaFaltas() : Var::ToDateTime(date));
}

// One line per absence the form lists, "Falta", key and text separated by tabs, for example
// "Falta\t12\t<text>".
void ReportAbsences(TProcessRun& run, const TAttendanceForm& form) {
  QStringList lines;
  for (const TAbsenceItem& item : form.Absences())
    lines << QStringLiteral("Falta\t%1\t%2").arg(item.key).arg(item.text);
  ProcessCores::Report(run, lines);
}

// "Tipo": "Mañana", "Tarde" or "Libre"; without it, the times given make it free and
// no times take the kind the window proposes.
void Add(TProcessRun& run) {
  TAttendanceForm form(RuleDataBase::Of(run));
  Open(form, run);
  // Resolution: "tarde" in any case gives Afternoon. An empty kind with only "Desde" gives Free.
  // An empty kind without times keeps form.Kind(). Any other text, such as "Noche", is refused.
  const QString kind = Optional(run, "Tipo").toString().trimmed();
  const bool timed =
      !Var::IsNullOrEmpty(Optional(run, "Desde")) || !Var::IsNullOrEmpty(Optional(run, "Hasta"));
  TAbsenceKind chosen = form.Kind();
  if (kind.compare(QStringLiteral("Mañana"), Qt::CaseInsensitive) == 0)
    chosen = TAbsenceKind::Morning;
  else if (kind.compare(QStringLiteral("Tarde"), Qt::CaseInsensitive) == 0)
    chosen = TAbsenceKind::Afternoon;
  else if (kind.compare(QStringLiteral("Libre"), Qt::CaseInsensitive) == 0 || (kind.isEmpty() && timed))
    chosen = TAbsenceKind::Free;
  else if (!kind.isEmpty())
    throw Exception(QStringLiteral("Tipo de falta incorrecto: %1 (Mañana, Tarde o Libre)").arg(kind));
  // A kind the form does not allow that day is refused before the form is changed.
  if (!form.KindEnabled(chosen))
    throw Exception(
        QStringLiteral("El grupo no tiene clase de la %1 ese día")
            .arg(chosen == TAbsenceKind::Morning ? QStringLiteral("mañana") : QStringLiteral("tarde")));
  form.SetKind(chosen);
  // "Desde" and "Hasta" are used only for a free absence. With "Mañana" or "Tarde", any given
  // times are ignored.
  if (chosen == TAbsenceKind::Free) {
    form.SetStart(Time(run, "Desde"));
    form.SetEnd(Time(run, "Hasta"));
  }
  form.Add();
  ReportAbsences(run, form);
}

// "Falta": the absence to delete; without it, the only absence of the day.
void Delete(TProcessRun& run) {
  TAttendanceForm form(RuleDataBase::Of(run));
  Open(form, run);
  // A missing or non-numeric "Falta" becomes 0. If there are two absences, that is refused with
  // the count. If there is one, that one is used. If there are none, 0 goes to form.Delete.
  int key = Optional(run, "Falta").toInt();
  if (key <= 0 && form.Absences().size() > 1)
    throw Exception(QStringLiteral("La matrícula tiene %1 faltas ese día: indique cuál (Falta)")
                        .arg(form.Absences().size()));
  if (key <= 0 && form.Absences().size() == 1) key = form.Absences().front().key;
  if (key > 0) {
    bool ofTheDay = false;
    // The key must be one of that enrolment's absences on that day, so a key from another day is
    // refused.
    for (const TAbsenceItem& item : form.Absences()) ofTheDay = ofTheDay || item.key == key;
    if (!ofTheDay) throw Exception(QStringLiteral("La falta %1 no es de esa matrícula y día").arg(key));
  }
  form.Delete(key);
  ReportAbsences(run, form);
}

// The attendance window works on the calling enrolment, on the day being entered.
TProcessWindowSpec AttendanceWindow(QLatin1StringView procedure, bool removing) {
  TProcessWindowSpec spec;
  spec.procedure = procedure;
  spec.caption = QStringLiteral("Faltas de Asistencia");
  spec.checks.noRecordMessage = removing
                                    ? QStringLiteral("No existe ningún grupo para poder quitar la falta")
                                    : QStringLiteral("No existe ningún grupo para poder asignar la falta");
  // The window is refreshed every time, and "No existe ningún grupo…" is shown when the calling
  // query has no record.
  spec.refreshAlways = true;
  // The checks have made sure the calling query has a record.
  spec.arguments = [removing](const TProcedureContext& context) {
    // The date is the raw parameter value, not passed through DayDate::DateOf as in FechaFaltas,
    // with the current moment when the parameter is missing.
    return QVariantMap{
        {kEnrolmentArgument, context.QueryDataSet()->FieldByName(kEnrolmentArgument).AsInteger()},
        {kDateArgument,
         Parametres().AsDateTime(QStringLiteral("PRMFechaIntroduccionFaltas"), DayDate::Now())},
        {kRemovingArgument, removing}};
  };
  return spec;
}

}  // namespace

// Adding: the window adds absences (kRemovingArgument false). The core takes "Matricula", "Fecha",
// "Tipo", "Desde" and "Hasta" and runs Add.
TProcessDefinition AddAbsenceProcess() {
  TProcessDefinition process;
  process.window = AttendanceWindow(kFaltasNuevaFalta, false);
  process.core = TProcessCore{{},
                              QStringLiteral("Añade una falta de asistencia a una matrícula"),
                              {QStringLiteral("Matricula"), QStringLiteral("Fecha"), QStringLiteral("Tipo"),
                               QStringLiteral("Desde"), QStringLiteral("Hasta")},
                              &Add,
                              {QStringLiteral("Tipo")}};
  return process;
}

// Deleting: the same window with kRemovingArgument true. The core takes "Matricula", "Fecha" and
// "Falta" and runs Delete.
TProcessDefinition DeleteAbsenceProcess() {
  TProcessDefinition process;
  process.window = AttendanceWindow(kFaltasBorraFalta, true);
  process.core = TProcessCore{{},
                              QStringLiteral("Borra una falta de asistencia de una matrícula"),
                              {QStringLiteral("Matricula"), QStringLiteral("Fecha"), QStringLiteral("Falta")},
                              &Delete};
  return process;
}

}  // namespace AttendanceCores
