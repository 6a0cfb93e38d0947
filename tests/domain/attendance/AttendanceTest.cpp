// Absences: the overlap rule, the normalised span, the absences form's rules, the
// attendance window's timetable, adding and deleting, and its process cores.
#include <gtest/gtest.h>

#include <QTime>
#include <memory>

#include "domain/attendance/AbsenceRules.h"
#include "domain/attendance/Absences.h"
#include "domain/attendance/AttendanceForm.h"
#include "domain/dispatch/DataObjects.h"
#include "domain/dispatch/ProcessCores.h"
#include "platform/core/Variants.h"
#include "platform/zul/TField.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Monday 3 March 2014 and the Sunday before it.
const TDateTime kMonday = DayDate::Encode(2014, 3, 3);
const TDateTime kSunday = DayDate::Encode(2014, 3, 2);

// A time of the day ("09:30"), empty for no time; `day` is the day it carries.
TAbsenceTime At(const char* hhmm, TDateTime day = kMonday) {
  // Latin-1 is enough for "HH:mm" text, and an empty string gives an empty TAbsenceTime, which
  // means no time at all rather than midnight.
  const QString text = QString::fromLatin1(hhmm);
  if (text.isEmpty()) return {};
  // The time of day is added onto `day`, so the result is a full date-time on that day; tests use
  // other days to show the code moves times onto the absence's date.
  return day + DayDate::FromTime(QTime::fromString(text, QStringLiteral("HH:mm")));
}

// Shows a stored date-time as HH:mm, or "-" when the value is null or empty, so span listings show
// a missing time.
QString Hour(const QVariant& value) {
  return Var::IsNullOrEmpty(value)
             ? QStringLiteral("-")
             : DayDate::ToTime(Var::ToDateTime(value)).toString(QStringLiteral("HH:mm"));
}

// Each test starts from one centre, one course, one group of that course and one enrolment of a
// new student in that group; the keys are kept in the fields below.
class AttendanceTest : public SchoolFixture {
protected:
  AttendanceTest() {
    centre = Centre();
    group = Group(centre, Course(centre));
    enrolment = Enrolment(centre, group, Student(centre));
  }
  // The group's timetable field ("LunesMHIT05") at a time of day.
  void Timetable(const char* field, const char* hhmm) {
    // Only the time part of At(hhmm) is written, so the group's timetable holds times of day that
    // are not tied to kMonday; At is dereferenced here, so `hhmm` must not be empty.
    db.ExecuteSQL(QStringLiteral("UPDATE T05Grupos SET %1=%2 WHERE IDGrupoT05=%3")
                      .arg(QString::fromLatin1(field))
                      .arg(db.GetSQLDateTime(Var::FromDate(DayDate::TimeOf(*At(hhmm)))))
                      .arg(group));
  }
  // An absence of the enrolment on Monday as stored by CreaFalta.
  void Stored(const char* from, const char* to, int ofEnrolment = 0, TDateTime day = kMonday) {
    // An `ofEnrolment` of zero or below falls back to the fixture's enrolment; the times are built
    // on `day` and go through CreaFalta, so the stored row is what CreaFalta makes of them.
    Absences::CreaFalta(db, ofEnrolment > 0 ? ofEnrolment : enrolment, At(from, day), At(to, day), day);
  }
  // Lists every stored absence in key order as "date from-to", with "-" for a null time, so a test
  // can compare the whole table in one assertion.
  QStringList StoredSpans() {
    QStringList spans;
    auto rows = db.GetTSQLDataSet(QStringLiteral(
        "SELECT FechaFaltaT26, DHInicioFaltaT26, DHFinalFaltaT26 FROM T26FaltasAsistencia ORDER BY "
        "IDFaltaAsistenciaT26"));
    rows->Open();
    for (rows->First(); !rows->Eof(); rows->Next()) {
      spans << DayDate::ToDisplayString(rows->Fields(0).AsDateTime()) + QLatin1Char(' ') +
                   Hour(rows->Fields(1).Value()) + QLatin1Char('-') + Hour(rows->Fields(2).Value());
    }
    return spans;
  }
  // The display texts of the form's absence list, in the order the form returns them.
  QStringList Texts(const TAttendanceForm& form) {
    QStringList texts;
    for (const TAbsenceItem& item : form.Absences()) texts << item.text;
    return texts;
  }

  int centre = 0;
  int group = 0;
  int enrolment = 0;
};

// BuscaFaltaSolapada returns the key of a clashing absence, or -1 when none clashes; each case
// empties the table, stores one absence through CreaFalta, then probes against it.
TEST_F(AttendanceTest, AbsencesOfOneEnrolmentAndDayMayNotOverlap) {
  struct Case {
    const char* name;
    const char* storedFrom;
    const char* storedTo;
    const char* from;
    const char* to;
    bool collides;
  };
  // Spans that only touch at an end do not collide. A reversed entry is compared in order, so
  // 12:00-10:00 covers 10:30-11:00. An absence with a missing time, new or stored, collides with
  // any other on that day.
  const Case cases[] = {
      {"touching after", "09:00", "10:00", "10:00", "11:00", false},
      {"touching before", "09:00", "10:00", "08:00", "09:00", false},
      {"overlapping", "09:00", "10:00", "09:30", "10:30", true},
      {"inside", "09:00", "12:00", "10:00", "11:00", true},
      {"reversed entry", "10:30", "11:00", "12:00", "10:00", true},
      {"reversed, touching", "09:00", "10:00", "11:00", "10:00", false},
      {"new one without times", "09:00", "10:00", "", "", true},
      {"new one with one time only", "09:00", "10:00", "12:00", "", true},
      {"stored one without times", "", "", "12:00", "13:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.ExecuteSQL(QStringLiteral("DELETE FROM T26FaltasAsistencia"));
    Stored(c.storedFrom, c.storedTo);
    const int stored = Scalar(QStringLiteral("SELECT IDFaltaAsistenciaT26 FROM T26FaltasAsistencia")).toInt();
    // The day carries a time part to show that only its date is compared; the first argument 0
    // means no stored absence is being edited.
    const int found = Absences::BuscaFaltaSolapada(db, 0, enrolment, At(c.from), At(c.to), kMonday + 0.75);
    EXPECT_EQ(found, c.collides ? stored : -1);
    // The absence being edited never collides with itself.
    EXPECT_EQ(Absences::BuscaFaltaSolapada(db, stored, enrolment, At(c.from), At(c.to), kMonday), -1);
  }
  // Other days and other enrolments do not count.
  const int other = Enrolment(centre, group, Student(centre));
  // After the loop the last stored absence has no times, so it would clash with anything on
  // Monday; it is still not found for another enrolment or for Sunday.
  EXPECT_EQ(Absences::BuscaFaltaSolapada(db, 0, other, {}, {}, kMonday), -1);
  EXPECT_EQ(Absences::BuscaFaltaSolapada(db, 0, enrolment, {}, {}, kSunday), -1);
}

// AjustaHorasFalta cuts the time from the day, puts from and to in order and moves both onto that
// day; a span with only one time loses both.
TEST_F(AttendanceTest, TheSpanMovesOntoTheWholeDayInOrder) {
  struct Case {
    const char* name;
    TAbsenceTime from, to;
    const char* start;  // "-": null
    const char* end;
  };
  // In the second case both times are on other days, even on different ones, and reversed; they
  // come back as 10:00-12:00 on Monday.
  const Case cases[] = {
      {"in order", At("10:00"), At("12:00"), "10:00", "12:00"},
      {"reversed, of other days", At("12:00", kSunday), At("10:00", kSunday - 40), "10:00", "12:00"},
      {"one time only", At("10:00"), {}, "-", "-"},
      {"no times", {}, {}, "-", "-"},
  };
  const auto text = [](const TAbsenceTime& time) {
    return time ? Hour(Var::FromDate(*time)) : QStringLiteral("-");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The day carries a time part, which must be cut away in every case.
    TDateTime day = kMonday + 0.6;
    TAbsenceTime from = c.from, to = c.to;
    Absences::AjustaHorasFalta(day, from, to);
    EXPECT_EQ(day, kMonday);
    EXPECT_EQ(text(from), QString::fromLatin1(c.start));
    EXPECT_EQ(text(to), QString::fromLatin1(c.end));
    // Only when times remain must both lie on the normalised day.
    if (from) {
      EXPECT_EQ(DayDate::DateOf(*from), kMonday);
      EXPECT_EQ(DayDate::DateOf(*to), kMonday);
    }
  }
}

// CreaFalta with a zero date raises the no-date message, and the form refuses Add before a date is
// set, so no row is stored either way.
TEST_F(AttendanceTest, AnAbsenceWithoutADateIsRefused) {
  EXPECT_EQ(MessageOf([&] { Absences::CreaFalta(db, enrolment, At("10:00"), At("11:00"), 0); }),
            Absences::NoDateMessage());
  TAttendanceForm form(db);
  form.SetEnrolment(enrolment);
  EXPECT_FALSE(form.HasDate());
  EXPECT_EQ(MessageOf([&] { form.Add(); }), Absences::NoDateMessage());
  EXPECT_EQ(Count(QStringLiteral("T26FaltasAsistencia")), 0);
}

TEST_F(AttendanceTest, TheAbsencesFormStoresANormalisedAbsenceThatOverlapsNoOther) {
  // FijaFechaFaltas keeps the entry date without its time in two parameters, as a date and as a
  // SQL literal; new rows of the absences data object take it as their default date.
  Absences::FijaFechaFaltas(db, kMonday + 0.4);
  EXPECT_EQ(Var::ToDateTime(Parametres().GetParametreValue(QStringLiteral("PRMFechaIntroduccionFaltas"))),
            kMonday);
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMFechaIntroduccionFaltasSQL")),
            db.GetSQLDateTime(Var::FromDate(kMonday)));
  // Opened as the absences data object, so the posts below run its rules: defaults, the normalised
  // span and the overlap check.
  auto query = OpenQuery(QStringLiteral("SELECT * FROM T26FaltasAsistencia"), DataObjects::kFaltasAsistencia);
  TSQLDataSet& absences = *query->DataSet();
  // Appends and posts one absence of the fixture's enrolment, leaving the date to the default
  // taken from the entry-date parameter.
  const auto add = [&](TAbsenceTime from, TAbsenceTime to) {
    absences.Append();
    absences.FieldByName(QStringLiteral("IDMatriculaT26")).SetValue(enrolment);
    absences.FieldByName(QStringLiteral("DHInicioFaltaT26"))
        .SetValue(from ? Var::FromDate(*from) : Var::Null());
    absences.FieldByName(QStringLiteral("DHFinalFaltaT26")).SetValue(to ? Var::FromDate(*to) : Var::Null());
    absences.Post();
  };
  // A new row shows the defaults: the entry date, not justified, and ResueltaT26 already set.
  absences.Append();
  EXPECT_EQ(absences.FieldByName(QStringLiteral("FechaFaltaT26")).AsDateTime(), kMonday);
  EXPECT_FALSE(absences.FieldByName(QStringLiteral("JustificadaT26")).AsBoolean());
  EXPECT_FALSE(absences.FieldByName(QStringLiteral("ResueltaT26")).IsNull());
  absences.Cancel();

  // Times given on Sunday and reversed are stored on the entry date, Monday, in order.
  add(At("12:00", kSunday), At("10:00", kSunday));
  EXPECT_EQ(StoredSpans(), QStringList{QStringLiteral("03/03/2014 10:00-12:00")});
  // 13:00-11:00 is put in order as 11:00-13:00, which overlaps 10:00-12:00; the failed post leaves
  // the row being inserted, hence the Cancel.
  EXPECT_EQ(MessageOf([&] { add(At("13:00"), At("11:00")); }), AbsenceRules::OverlappingAbsenceMessage());
  absences.Cancel();
  // 12:00-13:00 only touches 10:00-12:00, so it is stored as the second row.
  add(At("13:00"), At("12:00"));
  EXPECT_EQ(Count(QStringLiteral("T26FaltasAsistencia")), 2);

  // Clearing the default date by hand makes the post fail with the no-date message, and no row is
  // added.
  absences.Append();
  absences.FieldByName(QStringLiteral("IDMatriculaT26")).SetValue(enrolment);
  absences.FieldByName(QStringLiteral("FechaFaltaT26")).SetValue(Var::Null());
  EXPECT_EQ(MessageOf([&] { absences.Post(); }), Absences::NoDateMessage());
  absences.Cancel();
  EXPECT_EQ(Count(QStringLiteral("T26FaltasAsistencia")), 2);
}

TEST_F(AttendanceTest, TheAbsencesListsDatePickerKeepsTheDayBeingEntered) {
  // The application file must be loaded before the absences list form can be opened.
  LoadApplicationFile();
  Absences::FijaFechaFaltas(db, kMonday);
  const std::unique_ptr<TZULForm> form(app.ObreComponent(DataObjects::Node::kFaltasAsistencia));
  ASSERT_NE(form, nullptr);
  TZULControl* picker = form->FindControl(QStringLiteral("ZULdtpFechaAsignacionFaltas"));
  ASSERT_NE(picker, nullptr);
  // The date picker starts on the entry date, and a value written to it becomes both FechaFaltas
  // and the SQL parameter.
  EXPECT_EQ(Var::ToDateTime(picker->Value()), kMonday);
  picker->SetValue(Var::FromDate(kSunday));
  EXPECT_EQ(Absences::FechaFaltas(), kSunday);
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMFechaIntroduccionFaltasSQL")),
            db.GetSQLDateTime(Var::FromDate(kSunday)));
}

TEST_F(AttendanceTest, TheGroupsTimetableProposesTheSpan) {
  // Monday gets a morning start and end and only an afternoon start; the form proposes spans from
  // these once an enrolment and a date are set.
  Timetable("LunesMHIT05", "09:00");
  Timetable("LunesMHFT05", "11:00");
  Timetable("LunesTHIT05", "16:00");  // an afternoon without an end
  TAttendanceForm form(db);
  // The date control is disabled until an enrolment is chosen.
  EXPECT_FALSE(form.DateEnabled());
  form.SetDate(kMonday + 0.3);
  form.SetEnrolment(enrolment);
  EXPECT_TRUE(form.DateEnabled());
  // The student is the enrolment's student by full name; the group text puts the group code in
  // brackets before its name.
  EXPECT_EQ(form.Student(), Field(QStringLiteral("T01Alumnos"), QStringLiteral("NombreCompletoT01"),
                                  QStringLiteral("IDAlumnoT01"),
                                  Scalar(QStringLiteral("SELECT IDAlumnoT02 FROM T02Matriculas")).toInt())
                                .toString());
  EXPECT_EQ(form.Group(),
            QStringLiteral("(G1) ") + Field(QStringLiteral("T05Grupos"), QStringLiteral("NombreT05"),
                                            QStringLiteral("IDGrupoT05"), group)
                                          .toString());
  EXPECT_EQ(form.Date(), kMonday);
  EXPECT_EQ(TAttendanceForm::PeriodText(form.Morning()), QStringLiteral("09:00 a 11:00"));
  // The afternoon with no end shows 00:00, and the proposed end is the day itself with no time
  // part.
  EXPECT_EQ(TAttendanceForm::PeriodText(form.Afternoon()), QStringLiteral("16:00 a 00:00"));
  // With a morning period on that day the kind starts as Morning and proposes its start and end.
  EXPECT_EQ(form.Kind(), TAbsenceKind::Morning);
  EXPECT_EQ(form.Start(), At("09:00"));
  EXPECT_EQ(form.End(), At("11:00"));
  form.SetKind(TAbsenceKind::Afternoon);
  EXPECT_EQ(form.Start(), At("16:00"));
  EXPECT_EQ(form.End(), kMonday);
  form.SetKind(TAbsenceKind::Free);  // free keeps what is there
  EXPECT_EQ(form.Start(), At("16:00"));

  // Sunday has no timetable, so both periods read "(Sin clase)", only Free can be chosen and the
  // kind falls back to it.
  form.SetDate(kSunday);
  EXPECT_EQ(TAttendanceForm::PeriodText(form.Morning()), QStringLiteral("(Sin clase)"));
  EXPECT_EQ(TAttendanceForm::PeriodText(form.Afternoon()), QStringLiteral("(Sin clase)"));
  EXPECT_FALSE(form.KindEnabled(TAbsenceKind::Morning));
  EXPECT_FALSE(form.KindEnabled(TAbsenceKind::Afternoon));
  EXPECT_TRUE(form.KindEnabled(TAbsenceKind::Free));
  EXPECT_EQ(form.Kind(), TAbsenceKind::Free);
}

TEST_F(AttendanceTest, TheWindowAddsAndDeletesAbsences) {
  Timetable("LunesMHIT05", "09:00");
  Timetable("LunesMHFT05", "11:00");
  TAttendanceForm form(db);
  form.SetEnrolment(enrolment);
  form.SetDate(kMonday);
  // Add stores the proposed morning span and lists it; a second Add of the same span fails with
  // the overlap message.
  form.Add();
  EXPECT_EQ(Texts(form), QStringList{QStringLiteral("De las 09:00 a las 11:00 - NO Justificada")});
  EXPECT_EQ(MessageOf([&] { form.Add(); }), TAttendanceForm::OverlapMessage());
  form.SetKind(TAbsenceKind::Free);
  form.SetStart(At("13:00"));
  form.SetEnd(At("11:00"));  // typed in reverse: stored in order
  form.Add();
  // A start with no end clashes with the stored absences, as in the overlap test.
  form.SetStart(At("14:00"));
  form.SetEnd({});
  EXPECT_EQ(MessageOf([&] { form.Add(); }), TAttendanceForm::OverlapMessage());
  EXPECT_EQ(StoredSpans(), (QStringList{QStringLiteral("03/03/2014 09:00-11:00"),
                                        QStringLiteral("03/03/2014 11:00-13:00")}));

  // Dialogs are scripted from here on: deleting key 0 fails before any question, then No keeps the
  // absence and Yes deletes it after the confirmation.
  ScriptedDialogs::Scope dialogs;
  EXPECT_EQ(MessageOf([&] { form.Delete(0); }), TAttendanceForm::NoSelectionMessage());
  // The first listed absence is the 09:00-11:00 one, so the 11:00-13:00 one remains.
  const int first = form.Absences().front().key;
  dialogs->Answer(dbNo);
  EXPECT_FALSE(form.Delete(first));
  dialogs->Answer(dbYes);
  EXPECT_TRUE(form.Delete(first));
  EXPECT_EQ(dialogs->questions.back().text, QStringLiteral("¿Eliminar la falta seleccionada?"));
  EXPECT_EQ(Texts(form), QStringList{QStringLiteral("De las 11:00 a las 13:00 - NO Justificada")});
}

TEST_F(AttendanceTest, TheProcessCoresAddAndDeleteAnAbsence) {
  // Each run builds a process record with the database, the arguments and a report sink that
  // collects the lines, then runs the core found by name; the result of Find is dereferenced
  // without a check, so the names must exist.
  const auto run = [&](const char* name, const QVariantMap& arguments) {
    TProcessRun process;
    process.db = &db;
    process.arguments = arguments;
    QStringList lines;
    process.report = [&lines](const QStringList& report) { lines << report; };
    ProcessCores::Find(QString::fromLatin1(name))->body(process);
    return lines;
  };
  const QVariant day = Var::FromDate(kMonday);
  // Desde and Hasta are given reversed and come back in order in the single reported line, whose
  // absence text follows a tab.
  const QStringList added =
      run("FALTAS_NUEVA_FALTA", {{QStringLiteral("Matricula"), enrolment},
                                 {QStringLiteral("Fecha"), day},
                                 {QStringLiteral("Desde"), Var::FromDate(*At("12:00"))},
                                 {QStringLiteral("Hasta"), Var::FromDate(*At("10:00"))}});
  ASSERT_EQ(added.size(), 1);
  EXPECT_TRUE(added[0].endsWith(QStringLiteral("\tDe las 10:00 a las 12:00 - NO Justificada")));
  // Asking for the morning kind when the group has no morning class that day fails with a message.
  EXPECT_EQ(MessageOf([&] {
              run("FALTAS_NUEVA_FALTA", {{QStringLiteral("Matricula"), enrolment},
                                         {QStringLiteral("Fecha"), day},
                                         {QStringLiteral("Tipo"), QStringLiteral("Mañana")}});
            }),
            QStringLiteral("El grupo no tiene clase de la mañana ese día"));
  // With Yes scripted, the delete core reports no lines and removes the one stored absence of that
  // enrolment and day.
  ScriptedDialogs::Scope dialogs;
  dialogs->Answer(dbYes);
  EXPECT_TRUE(
      run("FALTAS_BORRA_FALTA", {{QStringLiteral("Matricula"), enrolment}, {QStringLiteral("Fecha"), day}})
          .isEmpty());
  EXPECT_EQ(Count(QStringLiteral("T26FaltasAsistencia")), 0);
}

}  // namespace
