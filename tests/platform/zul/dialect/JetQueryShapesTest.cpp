// A query in another order, a page of it with a prefix filter, and its row of a key.
#include "platform/zul/dialect/JetQueryShapes.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/platform/zul/dialect/JetTestDb.h"

namespace {

// OrderedBy drops the query's top-level ORDER BY and appends ORDER BY [f], with DESC when asked. A
// LIMIT/OFFSET and a trailing semicolon stay after the new order. A TOP query with its own order
// is refused with EDatabaseError.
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

TEST(JetQueryShapes, NarrowedAddsConditionsToTheQuerysOwnWhere) {
  // The blank middle entry adds nothing. Each other condition is wrapped in parentheses and joined
  // with AND after the query's own WHERE, which is also wrapped.
  const QStringList two = {QStringLiteral("x=1"), QStringLiteral(" "),
                           QStringLiteral("y IN (SELECT y FROM u)")};
  const struct {
    const char* jet;
    const char* narrowed;
  } cases[] = {
      {"SELECT * FROM t", "SELECT * FROM t WHERE (x=1) AND (y IN (SELECT y FROM u))"},
      {"SELECT * FROM t ORDER BY a", "SELECT * FROM t WHERE (x=1) AND (y IN (SELECT y FROM u)) ORDER BY a"},
      // The query's own condition stays whole: an OR cannot swallow the filters.
      {"SELECT * FROM t WHERE a OR b ORDER BY a",
       "SELECT * FROM t WHERE (a OR b) AND (x=1) AND (y IN (SELECT y FROM u)) ORDER BY a"},
      {"SELECT a, COUNT(*) FROM t WHERE a>0 GROUP BY a HAVING COUNT(*)>1",
       "SELECT a, COUNT(*) FROM t WHERE (a>0) AND (x=1) AND (y IN (SELECT y FROM u)) GROUP BY a HAVING "
       "COUNT(*)>1"},
      // A subquery's WHERE and ORDER BY are its own.
      {"SELECT * FROM (SELECT * FROM t WHERE a=1 ORDER BY a) AS s",
       "SELECT * FROM (SELECT * FROM t WHERE a=1 ORDER BY a) AS s WHERE (x=1) AND (y IN (SELECT y FROM u))"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JetQueryShapes::Narrowed(QString::fromUtf8(c.jet), two), QString::fromUtf8(c.narrowed))
        << c.jet;
  }
  // An empty list of conditions leaves the query text unchanged.
  EXPECT_EQ(JetQueryShapes::Narrowed(QStringLiteral("SELECT * FROM t"), {}),
            QStringLiteral("SELECT * FROM t"));
  // What could not be narrowed safely is refused.
  for (const char* jet : {"SELECT a FROM t UNION SELECT a FROM u", "DELETE FROM t"}) {
    EXPECT_THROW(JetQueryShapes::Narrowed(QString::fromUtf8(jet), {QStringLiteral("x=1")}), EDatabaseError)
        << jet;
  }
  // Conditions that close the parentheses early, append a second statement, or leave a quote open
  // are refused rather than spliced in.
  for (const char* condition : {"x=1) OR (1=1", "x=1; DELETE FROM t", "x='1"}) {
    EXPECT_THROW(JetQueryShapes::Narrowed(QStringLiteral("SELECT * FROM t"), {QString::fromUtf8(condition)}),
                 EDatabaseError)
        << condition;
  }
}

// Five rows have activo = 1 (ids 1, 2, 3, 5 and 6). The query is translated once, and each test
// builds its shapes on that statement.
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
  // Page takes the query, the column, a prefix, a page size and an offset. An empty prefix filters
  // nothing, so offset 4 among the five active rows leaves only id 6.
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QString(), 2, 0)),
            QStringLiteral("1|'Ana_1';2|'ana_12'"));
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QString(), 2, 4)), QStringLiteral("6|'Benito'"));
  // The prefix matches without regard to case, and its _ matches only itself. So AnaX1 is out,
  // ana_12 is in, and Ana_13 is excluded by activo = 0.
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QStringLiteral("ana_1"), 10, 0)),
            QStringLiteral("1|'Ana_1';2|'ana_12';5|'Ana_14'"));
  // Page size 1 at offset 1 of the three matches gives the second, id 2.
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QStringLiteral("ana_1"), 1, 1)),
            QStringLiteral("2|'ana_12'"));
  // % is also matched literally, and no name starts with Ana%.
  EXPECT_EQ(db.Run(JetQueryShapes::Page(query, column, QStringLiteral("Ana%"), 10, 0)), QString());
}

TEST_F(JetQueryShapesRows, TheRowOfAKeyAmongTheQuerysRows) {
  const QString key = QStringLiteral("id");
  // RowOfKey gives the query's row whose id is 5. Id 4 exists in t, but activo = 0 keeps it out of
  // the query and so out of the result.
  EXPECT_EQ(db.Run(JetQueryShapes::RowOfKey(query, key, qint64(5))), QStringLiteral("5|'Ana_14'"));
  EXPECT_EQ(db.Run(JetQueryShapes::RowOfKey(query, key, qint64(4))), QString())
      << "not among the query's rows";
}

}  // namespace
