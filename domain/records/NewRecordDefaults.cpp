/*
 * Fills what new students and enrolments start with, and checks the centre before an enrolment.
 * SetWhenEmpty writes only into empty fields and only non-empty values, so anything already set
 * survives. The enrolment number follows the year pattern only while the latest numbered enrolment
 * uses it, and the next sequence comes from the highest matching number of that year. EnrolStudent
 * opens the enrolments' form from the students list and appends a new enrolment of the current
 * student.
 */
#include "domain/records/NewRecordDefaults.h"

#include <QRegularExpression>
#include <algorithm>

#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/RuleDataBase.h"
#include "domain/records/CentreLookups.h"
#include "domain/records/CurrentCentre.h"
#include "domain/records/NodeForms.h"
#include "platform/core/DayDate.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variants.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"

namespace NewRecordDefaults {

namespace {

const QRegularExpression& Pattern() {
  // A four-digit year, a dash and at least four digits: "2025-0001" matches with groups 2025 and
  // 0001, while "2025-1" does not.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{4,})$"));
  return pattern;
}

void SetWhenEmpty(TSQLDataSet& dataSet, const char* name, const QVariant& value) {
  TField* field = dataSet.FindField(QString::fromLatin1(name));
  // An empty value, such as the empty number NextEnrolmentNumber returns when the numbering is not
  // in use, writes nothing.
  if (field && field->IsNull() && !Var::IsNullOrEmpty(value)) field->SetValue(value);
}

QString CentreName(TDataBaseZUL& db, int centre) {
  auto query = db.GetTSQLDataSet(QStringLiteral("SELECT CodigoCentroT20, NombreCentroT20 FROM T20Centros "
                                                "WHERE IDCentroT20=") +
                                 QString::number(centre));
  query->Open();
  // An unknown centre is named by its key as text.
  if (query->IsEmpty()) return QString::number(centre);
  return QStringLiteral("(%1) %2").arg(query->Fields(0).AsString(), query->Fields(1).AsString());
}

}  // namespace

QString SchoolYear(const QDate& day) {
  // September opens a school year: 15 Sep 2026 gives "2026/2027", and so does 10 Mar 2027.
  const int start = day.month() >= 9 ? day.year() : day.year() - 1;
  return QStringLiteral("%1/%2").arg(start).arg(start + 1);
}

bool UsesYearNumbering(TDataBaseZUL& db) {
  auto latest = db.GetTSQLDataSet(
      QStringLiteral("SELECT TOP 1 NMatriculaT02 FROM T02Matriculas WHERE NOT (NMatriculaT02 IS NULL) AND "
                     "NMatriculaT02<>'' ORDER BY IDMatriculaT02 DESC"));
  latest->Open();
  // Only the latest numbered enrolment, by key, decides, and its number is trimmed before
  // matching.
  return !latest->IsEmpty() && Pattern().match(latest->Fields(0).AsString().trimmed()).hasMatch();
}

QString NextEnrolmentNumber(TDataBaseZUL& db, int year) {
  // A year outside four digits, or a database without the numbering, gives an empty text.
  if (year < 1000 || year > 9999 || !UsesYearNumbering(db)) return QString();
  // Only a number of four digits enters the statement.
  auto numbers =
      db.GetTSQLDataSet(QStringLiteral("SELECT NMatriculaT02 FROM T02Matriculas WHERE NMatriculaT02 LIKE '") +
                        QString::number(year) + QStringLiteral("-%'"));
  numbers->Open();
  qint64 last = 0;
  for (numbers->First(); !numbers->Eof(); numbers->Next()) {
    const QRegularExpressionMatch match = Pattern().match(numbers->Fields(0).AsString().trimmed());
    // The year is checked again after the match. For example, "2026-0003", "2026-0012" and
    // "2026-x" give a last number of 12.
    if (match.hasMatch() && match.captured(1).toInt() == year)
      last = std::max(last, match.captured(2).toLongLong());
  }
  // Padded to at least four digits: 12 becomes "2026-0013", no rows give "2026-0001", and 10000
  // keeps its five digits.
  return QStringLiteral("%1-%2").arg(year).arg(last + 1, 4, 10, QLatin1Char('0'));
}

void NewStudent(TSQLDataSet& dataSet) {
  const int centre = CurrentCentre::CentroActual();
  if (centre > 0) SetWhenEmpty(dataSet, "IDCentroT01", centre);
}

void NewEnrolment(TSQLDataSet& dataSet, const QDate& today) {
  const int centre = CurrentCentre::CentroActual();
  if (centre > 0) SetWhenEmpty(dataSet, "IDCentroT02", centre);
  SetWhenEmpty(dataSet, "FechaAltaT02", Var::FromDate(DayDate::FromDate(today)));
  const QString year = SchoolYear(today);
  SetWhenEmpty(dataSet, "CursoEscolarT02", year);
  // The first four characters of the school year are its start: "2026/2027" gives 2026.
  SetWhenEmpty(dataSet, "NMatriculaT02",
               NextEnrolmentNumber(RuleDataBase::Of(dataSet), year.left(4).toInt()));
}

void RequireStudentAndGroupInOneCentre(TDataBaseZUL& db, int student, int group) {
  // A missing student or group skips the check.
  if (student <= 0 || group <= 0) return;
  const int studentCentre = CentreLookups::CentroDeAlumno(db, student);
  const int groupCentre = CentreLookups::CentroDeGrupo(db, group);
  // A centre of 0 or less on either side is not compared, and the same centre passes.
  if (studentCentre <= 0 || groupCentre <= 0 || studentCentre == groupCentre) return;
  throw Exception(QString::fromUtf8("El alumno es del centro %1 y el grupo es del centro %2.\n\nNo se puede "
                                    "matricular a un alumno en un grupo de otro centro.")
                      .arg(CentreName(db, studentCentre), CentreName(db, groupCentre)));
}

void EnrolStudent() {
  TSQLDataSet* students = TProcedureContext::Calling().QueryDataSet();
  // Called from anything but the students list, it returns quietly.
  if (!students || students->DataObjectId() != DataObjects::kAlumnos) return;
  // An unsaved student is refused, so the new enrolment never names a record that is still being
  // changed.
  if (students->Modifying())
    throw Exception(QStringLiteral("Guarde o cancele los cambios del alumno antes de matricularlo"));
  if (!students->Active() || students->IsEmpty())
    throw Exception(QString::fromUtf8("No hay ningún alumno que matricular"));
  const QVariant student = students->FieldByName(QStringLiteral("IDAlumnoT01")).Value();
  // Open raises when no form can be had, so only a form without a dataset reaches the next check.
  TZULForm& form = NodeForms::Open(DataObjects::Node::kMatriculas, QString::fromUtf8("matrículas"));
  TSQLDataSet* enrolments = form.DataSet();
  if (!enrolments) throw Exception(QString::fromUtf8("No se puede abrir la lista de matrículas"));
  if (enrolments->Modifying())
    throw Exception(QString::fromUtf8("Guarde o cancele los cambios de la matrícula que está editando"));
  enrolments->Append();
  // The student key is written on the new row after Append.
  enrolments->FieldByName(QStringLiteral("IDAlumnoT02")).SetValue(student);
}

}  // namespace NewRecordDefaults
