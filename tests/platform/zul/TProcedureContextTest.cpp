// The calling objects of a procedure as the framework's parameters hold them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/zul/TDBGrid.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TDataSource.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureContext.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/support/TempDir.h"

namespace {

class TProcedureContextTest : public ::testing::Test {
protected:
  // Parametres is cleared in both the constructor and the destructor, so objects published in one
  // test cannot reach the next. The members are declared dir, db, then the query and dataset, so
  // they are destroyed in the reverse order, leaving the directory in place until the database is
  // gone.
  TProcedureContextTest() {
    Parametres().Clear();
    db.Create(dir.File(QStringLiteral("contexto.mdb")));
    db.ExecuteNativeSQL(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nombre VARCHAR(20))"));
    query = std::make_unique<TQuerySQL>(&db, QStringLiteral("SELECT * FROM T"), 1, nullptr);
    lines = db.GetTSQLDataSet(QStringLiteral("SELECT * FROM T"));
  }
  ~TProcedureContextTest() override { Parametres().Clear(); }

  TempDir dir;
  TDataBaseZUL db;
  std::unique_ptr<TQuerySQL> query;
  std::unique_ptr<TSQLDataSet> lines;
};

TEST_F(TProcedureContextTest, PublishedObjectsReadBackAndTheRecordPrefersTheCallingQuery) {
  TDBGrid grid(lines.get());
  // Publish writes the four objects into the parameters, and Calling reads them back into a new
  // context.
  TProcedureContext{nullptr, query.get(), &grid, lines.get()}.Publish();
  TProcedureContext calling = TProcedureContext::Calling();
  EXPECT_EQ(calling.form, nullptr);
  EXPECT_EQ(calling.query, query.get());
  EXPECT_EQ(calling.grid, &grid);
  EXPECT_EQ(calling.dataSet, lines.get());
  // Even with a dataset published, Record prefers the calling query's dataset.
  EXPECT_EQ(calling.QueryDataSet(), query->DataSet());
  EXPECT_EQ(calling.Record(), query->DataSet());

  // Without a calling query the button's dataset is the record; without either, nothing.
  TProcedureContext{nullptr, nullptr, nullptr, lines.get()}.Publish();
  calling = TProcedureContext::Calling();
  EXPECT_EQ(calling.QueryDataSet(), nullptr);
  EXPECT_EQ(calling.Record(), lines.get());
  // A default context publishes all nulls, so Record comes back null.
  TProcedureContext{}.Publish();
  EXPECT_EQ(TProcedureContext::Calling().Record(), nullptr);
}

TEST_F(TProcedureContextTest, TheDataSetParameterMayHoldWhatStandsForADataSet) {
  TDataSource source(lines.get());
  TDBGrid grid(lines.get());
  QObject other;
  // Each case stores one object in the DataSet parameter. Calling resolves a query to its DataSet,
  // a data source or grid to the dataset it was built on, and any other object to null.
  const struct {
    const char* what;
    QObject* held;
    TSQLDataSet* expected;
  } cases[] = {{"dataset", lines.get(), lines.get()},
               {"query", query.get(), query->DataSet()},
               {"data source", &source, lines.get()},
               {"grid", &grid, lines.get()},
               {"anything else", &other, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Parametres().SetObject(PRM::DataSet, c.held);
    EXPECT_EQ(TProcedureContext::Calling().dataSet, c.expected);
  }
  // A destroyed object reads as nothing.
  auto gone = std::make_unique<TDataSource>(lines.get());
  // The object is destroyed while the parameter still refers to it, and Calling must then give
  // null rather than the stale pointer.
  Parametres().SetObject(PRM::DataSet, gone.get());
  gone.reset();
  EXPECT_EQ(TProcedureContext::Calling().dataSet, nullptr);
}

}  // namespace
