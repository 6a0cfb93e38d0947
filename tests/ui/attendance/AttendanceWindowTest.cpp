// The attendance window: the group's timetable proposing the span, the tab it opens
// on, adding (closing with OK) and refusing, and deleting the chosen absence.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "domain/attendance/AttendanceCores.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/FindChild.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/attendance/TFRMFaltasAsistencia.h"
#include "ui/processes/TProcessDateEdit.h"

namespace {

// Fixture giving one enrolment in a group whose timetable has a class only on Monday mornings,
// 09:00 to 11:00; each test opens the window on that enrolment.
class AttendanceWindowTest : public SchoolFixture {
protected:
  AttendanceWindowTest() {
    // The group is built on a course of the same centre, and the enrolment on a student of that
    // centre.
    const int group = Group(centre, Course(centre));
    enrolment = Enrolment(centre, group, Student(centre));
    // Only the Monday morning start and end columns are filled, so every other day and every
    // afternoon have no class, which the window shows as "(Sin clase)".
    db.ExecuteSQL(QStringLiteral("UPDATE T05Grupos SET LunesMHIT05=%1, LunesMHFT05=%2")
                      .arg(db.GetSQLDateTime(DayDate::Encode(1899, 12, 30, 9)),
                           db.GetSQLDateTime(DayDate::Encode(1899, 12, 30, 11))));
  }
  // The removing flag picks the procedure and is also passed as an argument. The date carries
  // 18:30, which is outside the timetable, so the proposed span comes from the group and not from
  // the launch time.
  TProcessLaunch LaunchOf(bool removing) const {
    TProcessLaunch launch;
    launch.procedure = removing ? AttendanceCores::kFaltasBorraFalta : AttendanceCores::kFaltasNuevaFalta;
    launch.arguments = {{AttendanceCores::kEnrolmentArgument, enrolment},
                        {AttendanceCores::kDateArgument, DayDate::Encode(2014, 3, 3, 18, 30)},  // a Monday
                        {AttendanceCores::kRemovingArgument, removing}};
    return launch;
  }
  static QString Text(QWidget& window, const char* label) { return Child<QLabel>(window, label)->text(); }

  // Declared before the constructor body runs: default member initialisers come first, so the
  // centre exists when the constructor builds the group.
  int centre = Centre();
  int enrolment = 0;
  // Holds the scripted answers and records the errors, notices and questions the window raises.
  ScriptedDialogs::Scope dialogs;
};

// On the Monday the morning class is proposed and the afternoon, having no class, cannot be
// chosen. On the Sunday neither span has a class, so the choice falls back to the free span.
TEST_F(AttendanceWindowTest, TheTimetableProposesTheSpanOfTheDay) {
  TFRMFaltasAsistencia window(LaunchOf(false));
  EXPECT_EQ(Child<QTabWidget>(window, "pcFaltas")->currentIndex(), 0);
  EXPECT_TRUE(Text(window, "lblGrupo").startsWith(QStringLiteral("(G1) ")));
  EXPECT_EQ(Text(window, "lblHorarioManana"), QStringLiteral("09:00 a 11:00"));
  EXPECT_EQ(Text(window, "lblHorarioTarde"), QStringLiteral("(Sin clase)"));
  EXPECT_TRUE(Child<QRadioButton>(window, "rbManana")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(window, "rbTarde")->isEnabled());
  EXPECT_EQ(Child<QLineEdit>(window, "edDesde")->text(), QStringLiteral("09:00"));
  EXPECT_EQ(Child<QLineEdit>(window, "edHasta")->text(), QStringLiteral("11:00"));

  // Changing the date reads the timetable again for the new weekday.
  Child<TProcessDateEdit>(window, "dtpFecha")->setDate(QDate(2014, 3, 2));  // Sunday
  EXPECT_EQ(Text(window, "lblHorarioManana"), QStringLiteral("(Sin clase)"));
  EXPECT_FALSE(Child<QRadioButton>(window, "rbManana")->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>(window, "rbLibre")->isChecked());
}

// A free span typed backwards, 12:00 then 10:00, is stored as 10:00 to 12:00. Adding the same span
// again overlaps it, and clearing the date is refused too; neither adds a row.
TEST_F(AttendanceWindowTest, AddingStoresTheSpanInOrderAndRefusesAnOverlapOrNoDate) {
  TFRMFaltasAsistencia window(LaunchOf(false));
  Child<QRadioButton>(window, "rbLibre")->click();
  Child<QLineEdit>(window, "edDesde")->setText(QStringLiteral("12:00"));
  Child<QLineEdit>(window, "edHasta")->setText(QStringLiteral("10:00"));
  EXPECT_TRUE(window.Add());
  EXPECT_EQ(window.Form().Absences().size(), 1u);
  EXPECT_EQ(window.Form().Absences()[0].text, QStringLiteral("De las 10:00 a las 12:00 - NO Justificada"));
  EXPECT_FALSE(window.Add());
  Child<TProcessDateEdit>(window, "dtpFecha")->setDate(QDate());  // no date
  EXPECT_FALSE(window.Add());
  // Both refusals are reported in the order they were made.
  EXPECT_EQ(dialogs->errors, (QStringList{TAttendanceForm::OverlapMessage(), Absences::NoDateMessage()}));
  EXPECT_EQ(Count(QStringLiteral("T26FaltasAsistencia")), 1);
}

TEST_F(AttendanceWindowTest, DeletingTakesTheSelectedAbsenceAfterTheQuestion) {
  // An absence with no start or end time, listed as "(Sin horario especificado)".
  Absences::CreaFalta(db, enrolment, {}, {}, DayDate::Encode(2014, 3, 3));
  TFRMFaltasAsistencia window(LaunchOf(true));
  // A launch for removing opens on the second tab.
  EXPECT_EQ(Child<QTabWidget>(window, "pcFaltas")->currentIndex(), 1);
  auto* list = Child<QListWidget>(window, "lbFaltas");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("(Sin horario especificado) - NO Justificada"));
  // With nothing selected, deleting only reports the error and asks nothing.
  list->clearSelection();
  window.Borrar();
  EXPECT_EQ(dialogs->errors, QStringList{TAttendanceForm::NoSelectionMessage()});
  list->setCurrentRow(0);
  // The queued Yes answers the confirmation, so the absence leaves both the list and the table.
  dialogs->Answer(dbYes);
  window.Borrar();
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(Count(QStringLiteral("T26FaltasAsistencia")), 0);
}

}  // namespace
