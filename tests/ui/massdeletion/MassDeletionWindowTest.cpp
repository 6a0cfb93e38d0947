// The mass-deletion window: its boxes follow the locking as they are clicked, the
// lite edition's launch hides the kinds it lacks, and "Borrar" closes the window only
// once the deletion was accepted.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "tests/domain/SchoolFixture.h"
#include "tests/support/FindChild.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/massdeletion/TFRMBorradoMasivo.h"

namespace {

// Builds the mass-deletion window from a launch that carries the lite argument only in the lite
// edition. It checks that clicked boxes check and lock the boxes that depend on them, and release
// them when unclicked. It checks that Borrar, with its confirmation declined, keeps both the data
// and the choices, and that once accepted it deletes only this centre's students. It also checks
// that each edition shows exactly the kinds MassDeletionKinds offers it.
class MassDeletionWindowTest : public SchoolFixture {
protected:
  static TProcessLaunch LaunchOf(bool lite) {
    TProcessLaunch launch;
    launch.procedure = MassDeletion::kWindowProcedure;
    // The full launch carries no arguments at all.
    if (lite) launch.arguments = {{MassDeletion::kLiteArgument, true}};
    return launch;
  }

  // Created with the fixture, so each test already has a centre whose students it can count.
  int centre = Centre();
  ScriptedDialogs::Scope dialogs;
};

TEST_F(MassDeletionWindowTest, ClickedBoxesLockTheirDependantsAndReleaseThemAgain) {
  TFRMBorradoMasivo window(LaunchOf(false));
  auto* courses = Child<QCheckBox>(window, "cbBorrarCursos");
  auto* groups = Child<QCheckBox>(window, "cbBorrarGrupos");
  auto* absences = Child<QCheckBox>(window, "cbBorrarFaltasAsistencia");
  auto* teachers = Child<QCheckBox>(window, "cbBorrarProfesores");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Borrado masivo de datos"));
  EXPECT_TRUE(Child<QPushButton>(window, "BBBorrar")->isDefault());

  // Absences is clicked by the person before courses locks it. So when courses is unclicked,
  // groups, which was set only by courses, is cleared, while absences stays checked and becomes
  // editable again.
  absences->click();
  courses->click();
  for (QCheckBox* box : {groups, absences}) {
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
  }
  courses->click();
  EXPECT_FALSE(groups->isChecked());
  EXPECT_TRUE(groups->isEnabled());
  EXPECT_TRUE(absences->isChecked());
  EXPECT_TRUE(absences->isEnabled());

  // Answering "no" to the teachers question leaves that box and its incidencias dependant
  // unchecked.
  dialogs->Answer(dbNo);
  teachers->click();
  EXPECT_FALSE(teachers->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(window, "cbBorrarIncidenciasProfesores")->isChecked());
}

TEST_F(MassDeletionWindowTest, BorrarClosesOnlyOnceTheSummaryIsAccepted) {
  const int other = Centre(QStringLiteral("C2"));
  Student(centre);
  Student(other);
  TFRMBorradoMasivo window(LaunchOf(false));
  Child<QCheckBox>(window, "cbBorrarAlumnos")->click();
  // A snapshot taken before Borrar, to show that a declined deletion changes none of the choices.
  const TMassDeletionBoxes boxes = window.Boxes();

  dialogs->Answer(dbNo);
  EXPECT_FALSE(window.Borrar());
  EXPECT_EQ(dialogs->errors, QStringList{QString::fromUtf8("Operación abortada")});
  EXPECT_EQ(window.Boxes(), boxes);
  EXPECT_EQ(Count(QStringLiteral("T01Alumnos")), 2);

  dialogs->Answer(dbYes);
  EXPECT_TRUE(window.Borrar());
  // Of the two students, only the one in the test's centre is deleted; the student of "C2"
  // remains.
  EXPECT_EQ(Count(QStringLiteral("T01Alumnos"), QStringLiteral("IDCentroT01=%1").arg(centre)), 0);
  EXPECT_EQ(Count(QStringLiteral("T01Alumnos"), QStringLiteral("IDCentroT01=%1").arg(other)), 1);
}

TEST_F(MassDeletionWindowTest, TheLiteEditionShowsOnlyTheKindsItHas) {
  for (const bool lite : {false, true}) {
    TFRMBorradoMasivo window(LaunchOf(lite));
    int shown = 0;
    for (const TMassDeletionKindInfo& info : MassDeletionKinds::All()) {
      const bool visible = !Child<QCheckBox>(window, info.box)->isHidden();
      EXPECT_EQ(visible, MassDeletionKinds::IsOffered(info.kind, lite)) << info.box;
      shown += visible ? 1 : 0;
    }
    // Counted over every kind: the lite edition shows 11 boxes and the full edition 22.
    EXPECT_EQ(shown, lite ? 11 : 22);
  }
}

}  // namespace
