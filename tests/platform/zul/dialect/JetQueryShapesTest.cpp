// A query in another order, a page of it with a prefix filter, and its row of a key.
#include "platform/zul/dialect/JetQueryShapes.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/platform/zul/dialect/JetTestDb.h"

namespace {

TEST(JetQueryShapes, AnotherOrderReplacesOnlyTheQuerysOwn) {
  const struct {
    const char* jet;
    bool descending;
    const char* ordered;
  } cases[] = {
      {"SELECT a FROM t", false, "SELECT a FROM t ORDER BY [f]"},
      {"SELECT a FROM t ORDER BY b, c", true, "SELECT a FROM t ORDER BY [f] DESC"},
      {"SELECT a FROM t ORDER BY b LIMIT 5 OFFSET 2", false, "SELECT a FROM t ORDER BY [f] LIMIT 5 OFFSET 2"},
      {"SELECT a FROM t;", false, "SELECT a FROM t ORDER BY [f];"},
      // An order inside parentheses is the subquery's own.
      {"SELECT a FROM (SELECT a FROM t ORDER BY b) AS s WHERE a IN (SELECT a FROM u ORDER BY a)", false,
       "SELECT a FROM (SELECT a FROM t ORDER BY b) AS s WHERE a IN (SELECT a FROM u ORDER BY a) ORDER BY "
       "[f]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JetQueryShapes::OrderedBy(QString::fromUtf8(c.jet), QStringLiteral("f"), c.descending),
              QString::fromUtf8(c.ordered))
        << c.jet;
  }
  EXPECT_THROW(JetQueryShapes::OrderedBy(QStringLiteral("SELECT TOP 3 a FROM t ORDER BY b"),
                                         QStringLiteral("f"), false),
               EDatabaseError);
}

class JetQueryShapesRows : public ::testing::Test {
protected:
  void SetUp() override {
    db.Exec(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, \"el nombre\" TEXT COLLATE JETNOCASE, activo INTEGER);"
        "INSERT INTO t VALUES (1, 'Ana_1', 1), (2, 'ana_12', 1), (3, 'AnaX1', 1), (4, 'Ana_13', 0),"
        "(5, 'Ana_14', 1), (6, 'Benito', 1)");
    // The query's own literal is a parameter too: the shapes' parameters go after it.
    query =
        JetTranslator::Translate(QStringLiteral("SELECT id, [el nombre] FROM t WHERE activo = 1 ORDER BY id"))
            .statements.front();
  }
  JetTestDb db;
  SqliteStatement query;
};

TEST_F(JetQueryShapesRows, PagesFilteredByAPrefixWhoseWildcardsMatchThemselves) {
  const QString column = QStringLiteral("el nombre");
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QString(), 2, 0)),
            QStringLiteral("1|'Ana_1';2|'ana_12'"));
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QString(), 2, 4)), QStringLiteral("6|'Benito'"));
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QStringLiteral("ana_1"), 10, 0)),
            QStringLiteral("1|'Ana_1';2|'ana_12';5|'Ana_14'"));
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QStringLiteral("ana_1"), 1, 1)),
            QStringLiteral("2|'ana_12'"));
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QStringLiteral("Ana%"), 10, 0)), QString());
}

TEST_F(JetQueryShapesRows, TheRowOfAKeyAmongTheQuerysRows) {
  const QString key = QStringLiteral("id");
  EXPECT_EQ(db.Run(JetQueryShapes::RowOfKey(query, key, qint64(5))), QStringLiteral("5|'Ana_14'"));
  EXPECT_EQ(db.Run(JetQueryShapes::RowOfKey(query, key, qint64(4))), QString())
      << "not among the query's rows";
}

}  // namespace
