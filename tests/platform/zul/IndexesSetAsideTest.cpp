// The collated indexes of a table set aside while rows go in, and built again as
// they were: unique and byte-ordered ones stay, undoing the transaction brings them
// back, and rights that keep the structure leave them all.

#include <memory>

#include "platform/zul/TEngineRights.h"
#include "platform/zul/TIndexesSetAside.h"
#include "platform/zul/TPreparedStatement.h"
#include "platform/zul/TTransaction.h"
#include "tests/platform/zul/ZulFixture.h"
#include "tests/support/IntegrityCheck.h"

namespace {

class IndexesSetAsideTest : public ZulFixture {
protected:
  void SetUp() override {
    ZulFixture::SetUp();
    db.ExecuteNativeSQL(
        QStringLiteral("CREATE INDEX ix_nombre ON T01Alumnos (NombreT01);"
                       "CREATE INDEX ix_codigo ON T01Alumnos (CodigoT01);"
                       "CREATE INDEX ix_parcial ON T01Alumnos (CodigoT01, NombreT01) WHERE CodigoT01 > 0;"
                       "CREATE UNIQUE INDEX ux_nombre ON T01Alumnos (NombreT01, IDCentroT01)"));
    before = Indexes();
  }
  // Every index of the table with its text.
  QStringList Indexes() {
    TPreparedStatement query(db,
                             SqliteStatement{QStringLiteral("SELECT name || ': ' || sql FROM sqlite_master "
                                                            "WHERE type = 'index' ORDER BY name"),
                                             {}});
    QStringList rows;
    while (query.Step()) rows << query.ColumnText(0);
    return rows;
  }
  void Insert(int rows) {
    for (int i = 0; i < rows; ++i)
      db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, CodigoT01, NombreT01) "
                                   "VALUES (1, %1, 'Álvaro %1')")
                        .arg(i + 1));
  }
  QStringList before;
};

TEST_F(IndexesSetAsideTest, OnlyCollatedNonUniqueOnesGoAndComeBackAsTheyWere) {
  ASSERT_EQ(before.size(), 4);
  TTransaction transaction(db);
  TIndexesSetAside aside(db, QStringLiteral("T01Alumnos"));
  EXPECT_EQ(aside.Names(), (QStringList{QStringLiteral("ix_nombre"), QStringLiteral("ix_parcial")}));
  EXPECT_EQ(Indexes().size(), 2);
  Insert(300);
  // The unique index still checks the rows as they go in.
  EXPECT_THROW(
      db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (IDCentroT01, NombreT01) VALUES (1, 'Álvaro 7')")),
      EDatabaseError);
  aside.Rebuild();
  EXPECT_TRUE(aside.Names().isEmpty());
  transaction.Commit();
  EXPECT_EQ(Indexes(), before);
  EXPECT_EQ(IntegrityCheck(db), QStringLiteral("ok"));
}

TEST_F(IndexesSetAsideTest, UndoingOrForgettingTheRebuildLeavesThemAll) {
  {
    TTransaction transaction(db);
    TIndexesSetAside aside(db, QStringLiteral("T01Alumnos"));
    Insert(20);
  }  // undone before the object goes: nothing to build again
  EXPECT_EQ(Indexes(), before);
  {
    TTransaction transaction(db);
    {
      TIndexesSetAside aside(db, QStringLiteral("T01Alumnos"));
      Insert(20);
    }  // gone without Rebuild: built again inside the transaction
    EXPECT_EQ(Indexes(), before);
    transaction.Commit();
  }
  EXPECT_EQ(Indexes(), before);
  EXPECT_EQ(IntegrityCheck(db), QStringLiteral("ok"));
}

TEST_F(IndexesSetAsideTest, OutsideATransactionOrWithoutStructureRightsNothingGoes) {
  EXPECT_THROW(TIndexesSetAside(db, QStringLiteral("T01Alumnos")), EDatabaseError);
  auto rights = std::make_unique<TEngineRights>();
  rights->SetTableRights(QStringLiteral("T01Alumnos"), {true, true, false, true});
  db.SetEngineRights(std::move(rights));
  TTransaction transaction(db);
  TIndexesSetAside aside(db, QStringLiteral("T01Alumnos"));
  EXPECT_TRUE(aside.Names().isEmpty());
  Insert(5);
  transaction.Commit();
  EXPECT_EQ(Indexes(), before);
}

}  // namespace
