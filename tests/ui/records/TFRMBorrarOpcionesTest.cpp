// The course and group deletion windows: their texts and options in order, none
// chosen at first, "Borrar" refused without a choice, and, plugged into the rules'
// seam, each option deleting the way it says.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "domain/dispatch/DataObjects.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/windows/ModalRunner.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/FindChild.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/records/TFRMBorrarClase.h"
#include "ui/records/TFRMBorrarCurso.h"

namespace {

// Runs both deletion windows through the same checks. Each case builds its window afresh through a
// factory, so the two never share state.
TEST(TFRMBorrarOpcionesTest, TheWindowsShowTheirTextsAndOptionsInOrderWithNoneChosen) {
  struct Case {
    std::function<std::unique_ptr<TFRMBorrarOpciones>()> make;
    const char* caption;
    const char* loses;
    const char* better;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {[] { return std::make_unique<TFRMBorrarCurso>(); }, "Borrar Curso",
       "Si borra el curso PERDERÁ TODA LA INFORMACIÓN", "Es mejor opción tener el curso como NO ACTIVO",
       "Borrar también los grupos del curso", "No Borrar los grupos y mantener las matrículas"},
      {[] { return std::make_unique<TFRMBorrarClase>(); }, "Borrar Grupo",
       "Si borra el grupo PERDERÁ TODA LA INFORMACIÓN del mismo",
       "Es mejor opción tener el grupo como NO ACTIVO", "Borrar también las matrículas de este grupo",
       "No Borrar las matrículas, pero colocarlas como NO ACTIVAS"},
  };
  for (const Case& c : cases) {
    // Tags every failure with the window's caption, so the two cases can be told apart.
    SCOPED_TRACE(c.caption);
    auto window = c.make();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(Child<QLabel>(*window, "lblImportante")->text(), QStringLiteral("Importante"));
    EXPECT_EQ(Child<QLabel>(*window, "lblPerdera")->text(), QString::fromUtf8(c.loses));
    EXPECT_EQ(Child<QLabel>(*window, "lblMejorOpcion")->text(), QString::fromUtf8(c.better));
    EXPECT_EQ(Child<QGroupBox>(*window, "rgOpcionesBorrado")->title(),
              QStringLiteral(" Opciones de Borrado: "));
    auto* first = Child<QRadioButton>(*window, "rbOpcion1");
    auto* second = Child<QRadioButton>(*window, "rbOpcion2");
    EXPECT_EQ(first->text(), QString::fromUtf8(c.first));
    EXPECT_EQ(second->text(), QString::fromUtf8(c.second));
    EXPECT_FALSE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    // Choice reports 0 while neither radio button is checked.
    EXPECT_EQ(window->Choice(), 0);
  }
}

// The first click, with no option chosen, raises the error and leaves the result rejected. After
// the second option is checked, the click accepts, Choice reports 2 and no second error is raised.
TEST(TFRMBorrarOpcionesTest, BorrarWithoutAChoiceIsRefusedAndWithOneClosesWithOk) {
  ScriptedDialogs::Scope dialogs;
  TFRMBorrarClase window;
  auto* borrar = Child<QPushButton>(window, "btnBorrar");
  QTest::mouseClick(borrar, Qt::LeftButton);
  EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Debe seleccionar una opción de borrado")});
  EXPECT_EQ(window.result(), QDialog::Rejected);
  // Enter never deletes.
  EXPECT_FALSE(borrar->isDefault() || borrar->autoDefault());

  Child<QRadioButton>(window, "rbOpcion2")->setChecked(true);
  QTest::mouseClick(borrar, Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(window.Choice(), 2);
  EXPECT_EQ(dialogs->errors.size(), 1);
}

// Runs real deletions against the school data with the deletion windows plugged in.
class DeletionWindowsTest : public SchoolFixture {
protected:
  // Deletes the record through its form with the windows plugged, the person
  // choosing `option` (0: "Cancelar"). Returns what the delete raised.
  QString DeleteChoosing(const char* table, const char* key, int id, int dataObject, int option) {
    // Both seams are scoped to this call. The rules ask through DeletionChoiceWindow, and the
    // runner plays the person: it cancels for option 0, or else checks the matching radio button
    // and presses Borrar.
    Seam<TDeletionChoice>::Scoped windows{DeletionChoiceSeam(), DeletionChoiceWindow()};
    Seam<TModalRunner>::Scoped runner{
        ModalRunnerSeam(), [option](QDialog& dialog) {
          if (option == 0) {
            QTest::mouseClick(Child<QPushButton>(dialog, "btnCancelar"), Qt::LeftButton);
          } else {
            // For option 2 this names rbOpcion2.
            const QByteArray name = "rbOpcion" + QByteArray::number(option);
            Child<QRadioButton>(dialog, name.constData())->setChecked(true);
            QTest::mouseClick(Child<QPushButton>(dialog, "btnBorrar"), Qt::LeftButton);
          }
          return dialog.result();
        }};
    // Selects the single row by its key, opened under the given data object.
    auto query = OpenQuery(QStringLiteral("SELECT * FROM %1 WHERE %2=%3")
                               .arg(QString::fromUtf8(table), QString::fromUtf8(key))
                               .arg(id),
                           dataObject);
    // An EAbort, which cancelling raises, is reported as "abort" and any other Exception as its
    // message. A delete that goes through returns an empty string.
    try {
      query->DataSet()->Delete();
    } catch (const EAbort&) {
      return QStringLiteral("abort");
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  }
};

TEST_F(DeletionWindowsTest, EachOptionDeletesTheWayItSays) {
  // For each record kind and option: whether the record goes, and what becomes of the group and of
  // the enrolment in it.
  struct Case {
    bool course;
    int option;
    bool deleted;
    bool groupKept;
    bool enrolmentKept;
    bool enrolmentActive;
  };
  // Worked rows: deleting a group with option 1 removes its enrolment too, and with option 2 keeps
  // the enrolment but inactive. Deleting a course with option 1 removes its group and keeps the
  // enrolment inactive, and with option 2 keeps the group and the enrolment active. Option 0
  // deletes nothing.
  const Case cases[] = {
      {false, 0, false, true, true, true},  {false, 1, true, false, false, false},
      {false, 2, true, false, true, false}, {true, 0, false, true, true, true},
      {true, 1, true, false, true, false},  {true, 2, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 option %2")
                     .arg(QString::fromUtf8(c.course ? "course" : "group"))
                     .arg(c.option)
                     .toStdString());
    // Each case builds its own centre, course, group, student and enrolment, so no case sees
    // another case's deletions.
    const int centre = Centre(), course = Course(centre), group = Group(centre, course);
    const int enrolment = Enrolment(centre, group, Student(centre));
    const QString outcome =
        c.course ? DeleteChoosing("T03Cursos", "IDCursoT03", course, DataObjects::kCursos, c.option)
                 : DeleteChoosing("T05Grupos", "IDGrupoT05", group, DataObjects::kGrupos, c.option);
    EXPECT_EQ(outcome, c.deleted ? QString() : QStringLiteral("abort"));
    // The course row goes only when a course is deleted; deleting a group never touches it.
    EXPECT_EQ(Count(QStringLiteral("T03Cursos"), QStringLiteral("IDCursoT03=%1").arg(course)),
              c.course && c.deleted ? 0 : 1);
    EXPECT_EQ(Count(QStringLiteral("T05Grupos"), QStringLiteral("IDGrupoT05=%1").arg(group)),
              c.groupKept ? 1 : 0);
    EXPECT_EQ(Count(QStringLiteral("T02Matriculas"), QStringLiteral("IDMatriculaT02=%1").arg(enrolment)),
              c.enrolmentKept ? 1 : 0);
    // Activity is checked only for an enrolment that survived.
    if (c.enrolmentKept) {
      EXPECT_EQ(Field(QStringLiteral("T02Matriculas"), QStringLiteral("ActivaT02"),
                      QStringLiteral("IDMatriculaT02"), enrolment)
                    .toBool(),
                c.enrolmentActive);
    }
  }
}

}  // namespace
