// The grade tree on a grade row: its nodes, the concept's menu with the current value
// checked, a pick written into the row, and the tree following the row's fields.
#include <gtest/gtest.h>

#include <QMenu>
#include <algorithm>
#include <cmath>

#include "domain/dispatch/DataObjects.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TField.h"
#include "platform/zul/TQuerySQL.h"
#include "tests/domain/SchoolFixture.h"
#include "ui/reportcards/TZULArbolAsignacionNotas.h"

namespace {

// Builds one centre, course, report card and a grade row for one enrolled student, then opens the
// grade rows and hangs the tree on them through a data source. Concept 1 "Música" lists no
// subconcepts in its first braces and the values Apto and No apto in its second. Concept 3
// "Lengua" has the subconcepts Lectura and Escritura, which share the values Bien and Mal, and
// concept 2 is left unnamed.
class TZULArbolAsignacionNotasTest : public SchoolFixture {
protected:
  TZULArbolAsignacionNotasTest() {
    const int centre = Centre();
    WorkInCentre(centre);
    const int course = Course(centre);
    const int card = ReportCard(course);
    db.ExecuteSQL(QStringLiteral(
        "UPDATE T24BoletinesNotas SET NombreConc1T24='Música', ValoresConc1T24='{}{Apto|No apto}', "
        "NombreConc3T24='Lengua', ValoresConc3T24='{Lectura|Escritura}{Bien|Mal}'"));
    grade = Grade(card, Enrolment(centre, Group(centre, course), Student(centre)));
    // Stored before the query opens, so Lengua's first subconcept reads it as its value and its
    // menu opens with Bien checked.
    db.ExecuteSQL(QStringLiteral("UPDATE T25NotasBoletin SET ValorConc3T25='Bien'"));
    query = OpenQuery(QStringLiteral("SELECT * FROM T25NotasBoletin"), DataObjects::kNotasBoletin);
    source = std::make_unique<TDataSource>(query->DataSet());
    // The tree reads the current row of this data source, so it is built here from the one grade
    // row.
    tree.SetZULDataSource(source.get());
  }
  // Gives the menu's action texts in order, or only the checked ones, so a whole menu or its
  // ticked entry can be compared as one list.
  static QStringList Texts(const QMenu* menu, bool checkedOnly = false) {
    QStringList texts;
    for (const QAction* a : menu->actions()) {
      if (!checkedOnly || a->isChecked()) texts << a->text();
    }
    return texts;
  }
  int grade = 0;
  std::unique_ptr<TQuerySQL> query;
  std::unique_ptr<TDataSource> source;
  TZULArbolAsignacionNotas tree;
};

TEST_F(TZULArbolAsignacionNotasTest, PicksAValueFromTheConceptsMenuIntoTheRow) {
  // Only concepts 1 and 3 have names, so there are two top-level nodes, in concept order.
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Música"));
  QTreeWidgetItem* lengua = tree.topLevelItem(1);
  ASSERT_EQ(lengua->childCount(), 2);
  EXPECT_EQ(tree.MenuFor(lengua), nullptr);  // a concept with subconcepts carries no value

  QMenu* menu = tree.MenuFor(lengua->child(0));
  ASSERT_NE(menu, nullptr);
  // "(No asignado)" comes first, so the card's values start at action 1: Bien is 1 and Mal is 2.
  EXPECT_EQ(Texts(menu),
            (QStringList{QStringLiteral("(No asignado)"), QStringLiteral("Bien"), QStringLiteral("Mal")}));
  EXPECT_EQ(Texts(menu, true), QStringList{QStringLiteral("Bien")});
  // Picks Mal for Escritura. The row's value joins the subconcepts' values with "|", with
  // Lectura's Bien first, which gives "Bien|Mal".
  tree.MenuFor(lengua->child(1))->actions().at(2)->trigger();
  TSQLDataSet& row = *query->DataSet();
  // The pick puts the row in edit mode and leaves it unposted.
  EXPECT_TRUE(row.Modifying());
  EXPECT_EQ(row.FieldByName(QStringLiteral("ValorConc3T25")).AsString(), QStringLiteral("Bien|Mal"));
  EXPECT_EQ(tree.topLevelItemCount(), 2);  // its own write does not rebuild it

  // Set directly on the field rather than through the tree, and the model still follows it.
  row.FieldByName(QStringLiteral("ValorConc1T25")).SetValue(QStringLiteral("Apto"));
  EXPECT_EQ(tree.Model().Nodes().at(0).value, QStringLiteral("Apto"));
  // Another grade makes the tree rebuild, here to a single concept.
  tree.SetGrade(3);
  EXPECT_EQ(tree.topLevelItemCount(), 1);
}

// With the card table renamed, the refresh must not throw and the tree must show nothing. Once the
// table is back, Rebuild reads the card again and both concepts return.
TEST_F(TZULArbolAsignacionNotasTest, ACardThatCannotBeReadLeavesTheTreeEmptyAndTheRowMoving) {
  // The tree reads the card from the row's own database: without the table it cannot.
  db.ExecuteSQL(QStringLiteral("ALTER TABLE T24BoletinesNotas RENAME TO T24Aparte"));
  EXPECT_NO_THROW(query->DataSet()->Refresh());
  EXPECT_EQ(tree.topLevelItemCount(), 0);
  db.ExecuteSQL(QStringLiteral("ALTER TABLE T24Aparte RENAME TO T24BoletinesNotas"));
  tree.Rebuild();
  EXPECT_EQ(tree.topLevelItemCount(), 2);
}

// WCAG's contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b) {
  // Relative luminance first linearises each sRGB channel in 0..1: at or below 0.03928 it is
  // divided by 12.92, otherwise it goes through the 2.4 power curve. The channels are then
  // weighted toward green. The ratio puts the lighter colour on top with 0.05 added to both, so
  // black on white gives 1.05 / 0.05 = 21 and equal colours give 1.
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text colour must reach 4.5:1 on both the plain and the selected background, and the
// widget's palette must really use the base colour tested.
TEST_F(TZULArbolAsignacionNotasTest, EveryColourReadsOnBothBackgrounds) {
  const TZULArbolAsignacionNotas::TColours& c = TZULArbolAsignacionNotas::Colours();
  for (const QColor& background : {c.base, c.selected}) {
    for (const QColor& text : {c.text, c.empty, c.possible, c.other}) {
      SCOPED_TRACE((background.name() + QStringLiteral(" / ") + text.name()).toStdString());
      EXPECT_GE(Contrast(text, background), 4.5);
    }
  }
  EXPECT_EQ(tree.palette().color(QPalette::Base), c.base);
}

TEST_F(TZULArbolAsignacionNotasTest, TheColumnIsAsWideAsItsWidestLine) {
  // Names concept 2 with a long text, so it sits between the other two at top-level index 1.
  db.ExecuteSQL(
      QStringLiteral("UPDATE T24BoletinesNotas SET NombreConc2T24='Comprensión lectora de textos "
                     "literarios y científicos de la etapa', ValoresConc2T24='{}{Apto|No apto}'"));
  query->DataSet()->Refresh();
  // SetGrade(0) rebuilds the tree from the refreshed card.
  tree.SetGrade(0);
  // Narrower than the text, so the column must grow past the viewport instead of shrinking to it.
  tree.resize(120, 300);
  QTreeWidgetItem* longest = tree.topLevelItem(1);
  ASSERT_NE(longest, nullptr);
  EXPECT_GE(tree.columnWidth(0), tree.fontMetrics().horizontalAdvance(longest->text(0)));
}

}  // namespace
