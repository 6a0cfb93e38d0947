// The report-card form of the application file holds the grade tree on its grades:
// the tree shows the current grade row's values and a pick goes through the grades'
// dataset, so that the grade rules refuse it on a locked card or an inactive enrolment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "domain/dispatch/DataObjects.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/TZULForm.h"
#include "platform/zul/windows/TZULFormView.h"
#include "tests/domain/SchoolFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui/reportcards/TZULArbolAsignacionNotas.h"

namespace {

// Holds one report card and one grade row on it, all in the centre the fixture works in. The
// card's first concept has three subconcepts over two values, and its second concept has no
// subconcepts.
class GradeFormTreeTest : public SchoolFixture {
protected:
  GradeFormTreeTest() {
    // The tree's control class is registered before the application file is loaded, and it is
    // unregistered in the destructor.
    TZULArbolAsignacionNotas::RegisterControlClass();
    const int centre = Centre();
    WorkInCentre(centre);
    const int course = Course(centre);
    card = ReportCard(course);
    // A concept's list stores subconcepts and values in two braces. The grade stores one value per
    // subconcept, joined by bars, so Escritura starts empty. Excelente, a value outside the list,
    // is still shown for Oral.
    db.ExecuteSQL(
        QStringLiteral("UPDATE T24BoletinesNotas SET NombreConc1T24='Lengua', "
                       "ValoresConc1T24='{Lectura|Escritura|Oral}{Bien|Notable}', NombreConc2T24='Música', "
                       "ValoresConc2T24='{}{Apto|No apto}'"));
    enrolment = Enrolment(centre, Group(centre, course), Student(centre));
    grade = Grade(card, enrolment);
    db.ExecuteSQL(
        QStringLiteral("UPDATE T25NotasBoletin SET ValorConc1T25='Bien||Excelente', "
                       "ValorConc2T25='Apto'"));
    LoadApplicationFile();
  }
  // The view goes before the form it shows, and the form is closed before it is freed.
  ~GradeFormTreeTest() override {
    view.reset();
    if (form) form->Close();
    form.reset();
    TZULArbolAsignacionNotas::UnregisterControlClass();
  }
  // Opens the report-card node as a form and shows it large enough to lay out. It processes events
  // before looking up the tree and the grades dataset.
  void Open() {
    form.reset(app.ObreComponent(DataObjects::Node::kBoletines));
    ASSERT_NE(form, nullptr);
    view = std::make_unique<TZULFormView>(form.get());
    view->resize(1000, 900);
    view->show();
    QApplication::processEvents();
    // tree is null if the control is not the grade tree; the tests assert on it.
    tree = qobject_cast<TZULArbolAsignacionNotas*>(view->ControlWidget(QStringLiteral("ZULArbolNotas")));
    grades = form->FindControl(QStringLiteral("ZULgrdNotas"))->DataSet();
  }
  // Each value-bearing node as "text=value".
  QStringList Shown() const {
    QStringList shown;
    for (const TGradeNode& n : tree->Model().Nodes()) {
      if (n.carriesValue) shown << n.text + u'=' + n.value;
    }
    return shown;
  }
  // Picks the entry of the node's menu, as a click on it does.
  void Pick(QTreeWidgetItem* item, const QString& entry) {
    QMenu* menu = tree->MenuFor(item);
    ASSERT_NE(menu, nullptr);
    // Returning the trigger ends the search at the first entry with that text.
    for (QAction* action : menu->actions()) {
      if (action->text() == entry) return action->trigger();
    }
    ADD_FAILURE() << "no entry " << entry.toStdString();
  }
  QString Stored(const char* field) {
    return Field(QStringLiteral("T25NotasBoletin"), QLatin1String(field), QStringLiteral("IDNotasBoletinT25"),
                 grade)
        .toString();
  }

  int card = 0, enrolment = 0, grade = 0;
  std::unique_ptr<TZULForm> form;
  std::unique_ptr<TZULFormView> view;  // destroyed before the form
  TZULArbolAsignacionNotas* tree = nullptr;
  TSQLDataSet* grades = nullptr;
};

TEST_F(GradeFormTreeTest, ShowsTheGradeRowAndWritesAPickThroughTheGrades) {
  Open();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->ZULDataSource(), form->Component(QStringLiteral("ZULgrdNotasDataSource")));
  EXPECT_EQ(Shown(), (QStringList{QStringLiteral("Lectura=Bien"), QStringLiteral("Escritura="),
                                  QStringLiteral("Oral=Excelente"), QStringLiteral("Música=Apto")}));

  // Picking Notable for the second subconcept of the first concept puts the grades dataset into
  // edit. It rewrites the whole bar-joined value, which the bound edit shows at once.
  Pick(tree->topLevelItem(0)->child(1), QStringLiteral("Notable"));
  ASSERT_TRUE(grades->Modifying());
  EXPECT_EQ(grades->FieldByName(QStringLiteral("ValorConc1T25")).AsString(),
            QStringLiteral("Bien|Notable|Excelente"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(view->ControlWidget(QStringLiteral("ZULdbcbValorConc1")))->text(),
            QStringLiteral("Bien|Notable|Excelente"));
  // "(No asignado)" on the second concept clears it. Saving the view writes both fields, and the
  // tree reads the new row back.
  Pick(tree->topLevelItem(1), QStringLiteral("(No asignado)"));
  ASSERT_TRUE(view->SaveAll());
  EXPECT_EQ(Stored("ValorConc1T25"), QStringLiteral("Bien|Notable|Excelente"));
  EXPECT_EQ(Stored("ValorConc2T25"), QString());
  EXPECT_EQ(Shown().at(1), QStringLiteral("Escritura=Notable"));  // read back after saving
}

TEST_F(GradeFormTreeTest, TheGradeRulesRefuseAPickAndTheTreeKeepsTheRow) {
  struct Case {
    const char* change;
    const char* message;
  };
  const Case cases[] = {
      {"UPDATE T24BoletinesNotas SET BloqueadoT24=TRUE",
       "El boletín de notas está BLOQUEADO, no puede modificar la información"},
      {"UPDATE T02Matriculas SET ActivaT02=FALSE", "La matrícula no está activa, no puede realizar cambios"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Both locks are reset first, because a previous case's change stays in the database.
    db.ExecuteSQL(QStringLiteral("UPDATE T24BoletinesNotas SET BloqueadoT24=FALSE"));
    db.ExecuteSQL(QStringLiteral("UPDATE T02Matriculas SET ActivaT02=TRUE"));
    db.ExecuteSQL(QString::fromUtf8(c.change));
    Open();
    ASSERT_NE(tree, nullptr);
    ScriptedDialogs::Scope dialogs;
    // The pick is refused with one error and the dataset never enters edit, so the tree keeps
    // showing Apto and nothing is stored.
    Pick(tree->topLevelItem(1), QStringLiteral("No apto"));
    EXPECT_EQ(dialogs->errors, QStringList{QString::fromUtf8(c.message)});
    EXPECT_FALSE(grades->Modifying());
    EXPECT_EQ(grades->FieldByName(QStringLiteral("ValorConc2T25")).AsString(), QStringLiteral("Apto"));
    EXPECT_EQ(Shown().at(3), QStringLiteral("Música=Apto"));
    // The form is torn down inside the loop, view first, so the next case opens it afresh over the
    // changed rows.
    view.reset();
    form->Close();
    form.reset();
  }
  EXPECT_EQ(Stored("ValorConc2T25"), QStringLiteral("Apto"));
}

}  // namespace
