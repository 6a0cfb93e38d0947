// The settlement generator and the duplication window: their options and enabling
// rules, a refusal that keeps the window open, and the work done on acceptance.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include "domain/registration/SchoolProcessCores.h"
#include "domain/settlements/SettlementForm.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/FindChild.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/duplication/TFRMDuplicar.h"
#include "ui/processes/TProcessDateEdit.h"
#include "ui/settlements/TFRMGenerarLiquidaciones.h"

namespace {

class SchoolProcessWindowsTest : public SchoolFixture {
protected:
  static TProcessLaunch LaunchOf(QLatin1StringView procedure, const QString& argument = QString(),
                                 int key = 0) {
    TProcessLaunch launch;
    launch.procedure = procedure;
    if (!argument.isEmpty()) launch.arguments = {{argument, key}};
    return launch;
  }

  int centre = Centre();
  ScriptedDialogs::Scope dialogs;
};

TEST_F(SchoolProcessWindowsTest, TheSettlementWindowFollowsTheOptionAndRefusesNoMonthChecked) {
  TFRMGenerarLiquidaciones window(LaunchOf(SchoolProcesses::kGenerarLiquidaciones));
  Child<TProcessDateEdit>(window, "dtpFechaLiquidacion")->setDate(QDate(2014, 3, 15));
  auto* initial = Child<TProcessDateEdit>(window, "dtpFechaInicial");
  auto* months = Child<QListWidget>(window, "clbMeses");
  EXPECT_EQ(initial->date(), QDate(2014, 2, 1));
  EXPECT_EQ(Child<TProcessDateEdit>(window, "dtpFechaFinal")->date(), QDate(2014, 2, 28));
  EXPECT_TRUE(initial->isEnabled());
  EXPECT_FALSE(months->isEnabled());

  Child<QRadioButton>(window, "rbMensual")->click();
  EXPECT_FALSE(initial->isEnabled());
  ASSERT_EQ(months->count(), 12);
  // "febrero de 2014": words, not the form's columns of blanks.
  EXPECT_FALSE(months->item(0)->text().contains(QStringLiteral("  ")));
  EXPECT_TRUE(months->item(0)->text().contains(QStringLiteral(" de 201")));
  EXPECT_FALSE(QFontInfo(months->font()).fixedPitch());
  EXPECT_TRUE(months->isEnabled());
  EXPECT_FALSE(window.Aceptar());
  EXPECT_EQ(dialogs->errors, QStringList{TSettlementForm::NoMonthMessage()});

  months->item(1)->setCheckState(Qt::Checked);
  EXPECT_TRUE(window.Aceptar());
  EXPECT_EQ(Count(QStringLiteral("T27LiquidacionesCab")), 1);
}

TEST_F(SchoolProcessWindowsTest, TheDuplicationWindowShowsItsModeAndClearsWhatLosesItsNeed) {
  const int course = Course(centre);
  Group(centre, course);
  // Launched for a course, the window shows only the course tab and starts with all five copy
  // options checked.
  TFRMDuplicar window(LaunchOf(SchoolProcesses::kDuplicarCurso, SchoolProcesses::kCourseArgument, course));
  auto* tabs = Child<QTabWidget>(window, "pcDuplicar");
  EXPECT_TRUE(tabs->isTabVisible(0));
  EXPECT_FALSE(tabs->isTabVisible(1));
  auto* enrolments = Child<QCheckBox>(window, "cbMatriculasGrupos");
  auto* enrolmentConcepts = Child<QCheckBox>(window, "cbConceptosMatriculas");
  for (const char* name : {"cbConceptosCurso", "cbGruposCurso", "cbMatriculasGrupos", "cbConceptosMatriculas",
                           "cbConceptosGrupos"})
    EXPECT_TRUE(Child<QCheckBox>(window, name)->isChecked()) << name;

  // Unchecking the enrolments clears and disables their concepts, since concepts of enrolments
  // need the enrolments themselves.
  enrolments->click();
  EXPECT_FALSE(enrolmentConcepts->isChecked());
  EXPECT_FALSE(enrolmentConcepts->isEnabled());
  // Unchecking the course's groups disables the enrolments and clears the group concepts. Checking
  // the groups again re-enables the enrolments but leaves them unchecked, so nothing that was
  // cleared comes back on its own.
  Child<QCheckBox>(window, "cbGruposCurso")->click();
  EXPECT_FALSE(enrolments->isEnabled());
  EXPECT_FALSE(Child<QCheckBox>(window, "cbConceptosGrupos")->isChecked());
  Child<QCheckBox>(window, "cbGruposCurso")->click();
  EXPECT_TRUE(enrolments->isEnabled());
  EXPECT_FALSE(enrolments->isChecked());

  // The confirmation is answered yes in advance. The duplication then adds one course and one
  // group to the one of each already there.
  dialogs->Answer(dbYes);
  EXPECT_TRUE(window.Duplicar());
  EXPECT_EQ(Count(QStringLiteral("T03Cursos")), 2);
  EXPECT_EQ(Count(QStringLiteral("T05Grupos")), 2);
}

TEST_F(SchoolProcessWindowsTest, AnInactiveGroupIsNotDuplicatedAndTheWindowSaysSo) {
  // The group is created inactive; the last argument is false.
  const int group = Group(centre, Course(centre), QStringLiteral("G1"), false);
  TFRMDuplicar window(LaunchOf(SchoolProcesses::kDuplicarGrupo, SchoolProcesses::kGroupArgument, group));
  auto* tabs = Child<QTabWidget>(window, "pcDuplicar");
  EXPECT_FALSE(tabs->isTabVisible(0));
  // The group's tab holds the group's options, never an empty page.
  for (const char* name : {"cbMatriculasGrupos", "cbConceptosMatriculas", "cbConceptosGrupos"})
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(Child<QCheckBox>(window, name))) << name;
  // Even with the confirmation answered yes, the inactive group is refused with exactly one error
  // and no notice, and the group count stays at one.
  dialogs->Answer(dbYes);
  EXPECT_FALSE(window.Duplicar());
  EXPECT_EQ(dialogs->errors, QStringList{TDuplicationForm::InactiveGroupMessage()});
  EXPECT_TRUE(dialogs->notices.isEmpty());
  EXPECT_EQ(Count(QStringLiteral("T05Grupos")), 1);
}

}  // namespace
