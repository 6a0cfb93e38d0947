// The keys of a grid's rows: all, current or selected, the grid left on its row,
// and the two errors; the text of a key list.
#include <gtest/gtest.h>

#include "domain/dispatch/GridKeys.h"
#include "platform/core/Exceptions.h"
#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTable.h"

namespace {

// Each test gets a new database in a temporary folder with one table of four rows, opened in a
// grid in key order.
class GridKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.Create(dir.File(QStringLiteral("keys.mdb")));
    TestTable("T02Recibos").Key("IDReciboT02").Integer("IDAlumnoT02").Create(db);
    // The rows are inserted in key order, so rows 0 to 3 hold 15, NULL, 3 and 7. The NULL is later
    // read back as key 0.
    for (const char* alumno : {"15", "NULL", "3", "7"}) {
      db.ExecuteSQL(
          QStringLiteral("INSERT INTO T02Recibos (IDAlumnoT02) VALUES (%1)").arg(QLatin1String(alumno)));
    }
    Open(QStringLiteral("SELECT IDReciboT02, IDAlumnoT02 FROM T02Recibos ORDER BY IDReciboT02"));
  }
  void Open(const QString& sql) {
    // The grid is released before the old data set is replaced, because the grid was built on that
    // data set's raw pointer and must not outlive it.
    grid.reset();
    dataSet = std::make_unique<TSQLDataSet>(&db, sql);
    dataSet->Open();
    grid = std::make_unique<TDBGrid>(dataSet.get());
  }
  QString Error(const QString& field) {
    // The keys array starts holding a stale 99, so the check in the catch proves that the array is
    // emptied even when the call raises.
    TArrayOfInteger keys{99};
    try {
      GetIDsDelDBGrid(*grid, field, gkAll, keys);
    } catch (const Exception& e) {
      EXPECT_TRUE(keys.isEmpty());
      return e.Message();
    }
    // This marker is returned when no exception occurs, so that a caller expecting an error
    // message fails visibly.
    return QStringLiteral("sin error");
  }

  TempDir dir;
  TDataBaseZUL db;
  std::unique_ptr<TSQLDataSet> dataSet;
  std::unique_ptr<TDBGrid> grid;
};

TEST_F(GridKeysTest, CollectsTheRowsOfEachModeAndStaysOnTheRow) {
  // The current row is row 2 (key 3). The selection is row 3 then row 0, so selected mode yields 7
  // then 15.
  grid->SetCurrentRow(2);
  grid->SelectRow(3);
  grid->SelectRow(0);
  const struct {
    int mode;
    TArrayOfInteger expected;
  } cases[] = {
      {gkAll, {15, 0, 3, 7}}, {gkCurrent, {3}}, {gkSelected, {7, 15}},  // in selection order
  };
  for (const auto& c : cases) {
    TArrayOfInteger keys{99};
    // The lowercase field name still finds IDAlumnoT02, and the return value equals the number of
    // keys written.
    EXPECT_EQ(GetIDsDelDBGrid(*grid, QStringLiteral("idalumnot02"), c.mode, keys), c.expected.size());
    EXPECT_EQ(keys, c.expected) << "mode " << c.mode;
    // Collecting in any mode must leave the grid on the row it was on, here row 2.
    EXPECT_EQ(grid->CurrentRow(), 2) << "mode " << c.mode;
  }
  // With the selection cleared, selected mode gives zero keys and empties the array, with no
  // error.
  grid->ClearSelection();
  TArrayOfInteger keys{99};
  EXPECT_EQ(GetIDsDelDBGrid(*grid, QStringLiteral("IDAlumnoT02"), gkSelected, keys), 0);
  EXPECT_TRUE(keys.isEmpty());
  EXPECT_EQ(grid->CurrentRow(), 2);
}

TEST_F(GridKeysTest, RaisesForAnEmptyGridAndForAMissingField) {
  // Only the first line of the message is compared. The next check only requires a blank line
  // somewhere after it.
  EXPECT_EQ(Error(QStringLiteral("NoExiste")).section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("Error en \"GetIDsDelDBGrid\": Campo: NoExiste"));
  EXPECT_TRUE(Error(QStringLiteral("NoExiste")).contains(QStringLiteral("\n\n")));
  // A query that matches no row makes the grid empty, which is its own error, separate from the
  // missing-field one.
  Open(QStringLiteral("SELECT IDReciboT02, IDAlumnoT02 FROM T02Recibos WHERE IDReciboT02 < 0"));
  EXPECT_EQ(Error(QStringLiteral("IDAlumnoT02")), QStringLiteral("No hay registros"));
}

TEST(IDsATextoTest, JoinsTheKeysInOrderWithoutBlanks) {
  // Keys keep their order and sign, are joined by bare commas, and an empty list gives a null
  // string.
  EXPECT_EQ(IDsATexto({3, 15, 7}), QStringLiteral("3,15,7"));
  EXPECT_EQ(IDsATexto({-4}), QStringLiteral("-4"));
  EXPECT_EQ(IDsATexto({}), QString());
}

}  // namespace
