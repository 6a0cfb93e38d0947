// The bar over a list: a row per filter with its caption and a button that removes
// it; hidden while the list shows everything.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "platform/zul/windows/TZULFilterBar.h"
#include "tests/platform/zul/ZulFixture.h"

namespace {

using FilterBarTest = ZulFixture;

// Labels are found by object name, in child order, which here follows the order the filters were
// added.
QStringList Captions(const TZULFilterBar& bar) {
  QStringList captions;
  for (const QLabel* label : bar.findChildren<QLabel*>(QStringLiteral("lblFiltro")))
    captions << label->text();
  return captions;
}

TEST_F(FilterBarTest, ShowsEachFilterAndItsButtonRemovesIt) {
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01, ActivoT01) VALUES (1, 'Ana', TRUE)"));
  db.ExecuteSQL(
      QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01, ActivoT01) VALUES (2, 'Eva', FALSE)"));
  TQuerySQL query(&db, QStringLiteral("SELECT * FROM T01Alumnos"), 3, nullptr);
  query.Open();
  TZULFilterBar bar(&query);
  // With no filter set, the bar stays hidden.
  EXPECT_TRUE(bar.isHidden());

  // The key identifies the filter, the caption is what the bar shows, and the last argument is its
  // SQL condition.
  query.SetFilter(QStringLiteral("centro"), QStringLiteral("Centro: (01) Norte"),
                  QStringLiteral("IDCentroT01=1"));
  query.SetFilter(QStringLiteral("activos"), QStringLiteral("Activos"), QStringLiteral("ActivoT01"));
  // The bar is checked only after pending events run, so its update is in place before the
  // assertions.
  QApplication::processEvents();
  EXPECT_FALSE(bar.isHidden());
  EXPECT_EQ(Captions(bar), (QStringList{QStringLiteral("Centro: (01) Norte"), QStringLiteral("Activos")}));
  const QList<QPushButton*> buttons = bar.findChildren<QPushButton*>(QStringLiteral("btnQuitarFiltro"));
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons.front()->text(), QStringLiteral("Quitar el filtro"));

  // The first button belongs to the first filter added, the centre one.
  buttons.front()->click();  // the centre's
  QApplication::processEvents();
  EXPECT_FALSE(query.HasFilter(QStringLiteral("centro")));
  EXPECT_EQ(Captions(bar), QStringList{QStringLiteral("Activos")});
  QPushButton* last = bar.findChild<QPushButton*>(QStringLiteral("btnQuitarFiltro"));
  ASSERT_NE(last, nullptr);
  // With one filter left, its button changes its text because removing it shows every row.
  EXPECT_EQ(last->text(), QStringLiteral("Mostrar todos"));
  last->click();
  QApplication::processEvents();
  EXPECT_TRUE(query.Filters().isEmpty());
  EXPECT_TRUE(bar.isHidden());
  // Both inserted rows, Ana's and Eva's, are back once no condition is applied.
  EXPECT_EQ(query.DataSet()->RecordCount(), 2);
}

}  // namespace
