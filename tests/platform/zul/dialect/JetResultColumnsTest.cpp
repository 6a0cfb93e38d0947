// What a statement returns: whether it gives rows (JetTranslation::isQuery) and the
// names of its columns, with Jet's "Expr1000" for an expression that has no alias.
#include "platform/core/Exceptions.h"
#include "tests/platform/zul/dialect/JetTestDb.h"

#include <gtest/gtest.h>

namespace {

class JetResultColumns : public ::testing::Test {
protected:
  void SetUp() override {
    db.Exec(
        "CREATE TABLE T20Centros (IDCentroT20 INTEGER PRIMARY KEY, NombreCentroT20 TEXT);"
        "INSERT INTO T20Centros VALUES (1, 'Norte'), (2, 'Sur')");
  }
  JetTestDb db;
};

// Statements that return rows count as queries, and SQLite runs them as written.
TEST_F(JetResultColumns, StatementsThatReturnRowsAreQueries) {
  const struct {
    const char* jet;
    const char* display;
    bool isQuery;
    const char* rows;  // as SQLite returns them; nullptr: not run
  } cases[] = {
      {"PRAGMA integrity_check", "PRAGMA integrity_check", true, "'ok'"},
      {"PRAGMA table_info(T20Centros);", "PRAGMA table_info(T20Centros)", true,
       "0|'IDCentroT20'|'INTEGER'|0|NULL|1;1|'NombreCentroT20'|'TEXT'|0|NULL|0"},
      {"pragma table_info(\"T20Centros\")", "pragma table_info('T20Centros')", true, nullptr},
      {"EXPLAIN QUERY PLAN SELECT NombreCentroT20 FROM T20Centros WHERE IDCentroT20 = 2",
       "EXPLAIN QUERY PLAN SELECT NombreCentroT20 FROM T20Centros WHERE IDCentroT20 = 2", true, nullptr},
      {"explain query plan DELETE FROM T20Centros WHERE IsNull(NombreCentroT20)",
       "EXPLAIN QUERY PLAN DELETE FROM T20Centros WHERE ((NombreCentroT20) IS NULL)", true, nullptr},
      {"EXPLAIN SELECT 15/100", "EXPLAIN SELECT jet_div(15,100) AS \"Expr1000\"", true, nullptr},
      {"VALUES (1, 'a'), (2, 15/100)", "VALUES (1, 'a'), (2, jet_div(15,100))", true, "1|'a';2|0.15"},
      {"WITH q AS (SELECT 1 AS n) SELECT n FROM q", "WITH q AS (SELECT 1 AS n) SELECT n FROM q", true, "1"},
      {"SELECT NombreCentroT20 INTO TNueva FROM T20Centros",
       "CREATE TABLE TNueva AS SELECT NombreCentroT20 FROM T20Centros", false, nullptr},
      {"CREATE TABLE TX (a TEXT)", "CREATE TABLE TX (a TEXT)", false, nullptr},
      {"DELETE FROM T20Centros WHERE IDCentroT20 = 0", "DELETE FROM T20Centros WHERE IDCentroT20 = 0", false,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jet);
    try {
      const JetTranslation t = JetTranslator::Translate(QString::fromUtf8(c.jet));
      EXPECT_EQ(t.Display(), QString::fromUtf8(c.display));
      EXPECT_EQ(t.isQuery, c.isQuery);
      if (c.rows) {
        EXPECT_EQ(db.Jet(QString::fromUtf8(c.jet)), QString::fromUtf8(c.rows));
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  EXPECT_TRUE(db.Jet(QStringLiteral("EXPLAIN QUERY PLAN SELECT NombreCentroT20 FROM T20Centros WHERE "
                                    "IDCentroT20 = 2"))
                  .contains(QStringLiteral("SEARCH T20Centros USING INTEGER PRIMARY KEY")));
  // EXPLAIN shows one statement: not the several of an UPDATE over two tables of a join.
  try {
    JetTranslator::Translate(
        QStringLiteral("EXPLAIN UPDATE A INNER JOIN B ON A.x = B.x SET A.y = 1, B.y = 2"));
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("EXPLAIN no admite una instrucción que se traduce en varias"));
  }
}

// An expression without an alias is named after its position as Jet does; fields,
// * and aliases (with or without AS) keep their names, in subqueries too.
TEST_F(JetResultColumns, ExpressionsWithoutAnAliasAreNamedExpr1000On) {
  const struct {
    const char* jet;
    const char* columns;
    const char* rows;
  } cases[] = {
      {"SELECT 1", "Expr1000", "1"},
      {"SELECT 1, 'a' & 'b', IDCentroT20, Count(*) FROM T20Centros GROUP BY IDCentroT20 ORDER BY 3",
       "Expr1000|Expr1001|IDCentroT20|Expr1003", "1|'ab'|1|1;1|'ab'|2|1"},
      {"SELECT IDCentroT20 AS Id, Max(NombreCentroT20) AS Ultimo, Count(*) n, 2 [Dos Palabras] FROM "
       "T20Centros",
       "Id|Ultimo|n|Dos Palabras", "2|'Sur'|2|2"},
      {"SELECT T20Centros.*, [NombreCentroT20], (IDCentroT20), [T20Centros].IDCentroT20 + 1 FROM T20Centros "
       "WHERE IDCentroT20 = 1",
       "IDCentroT20|NombreCentroT20|NombreCentroT20|IDCentroT20|Expr1003", "1|'Norte'|'Norte'|1|2"},
      {"SELECT *, Null, True FROM T20Centros WHERE IDCentroT20 = 2",
       "IDCentroT20|NombreCentroT20|Expr1001|Expr1002", "2|'Sur'|NULL|1"},
      {"SELECT DISTINCT TOP 1 -IDCentroT20, NOT IDCentroT20 = 1, CASE WHEN 1 THEN 'x' END FROM T20Centros "
       "ORDER BY 1",
       "Expr1000|Expr1001|Expr1002", "-2|1|'x'"},
      // A derived table's computed column is read by its Jet name.
      {"SELECT Expr1000 * 2 AS Doble FROM (SELECT IDCentroT20 + 1 FROM T20Centros) ORDER BY 1", "Doble",
       "4;6"},
      {"SELECT IDCentroT20 FROM T20Centros WHERE IDCentroT20 IN (SELECT Max(IDCentroT20) FROM T20Centros)",
       "IDCentroT20", "2"},
      {"SELECT 'A' UNION SELECT NombreCentroT20 FROM T20Centros ORDER BY 1", "Expr1000", "'A';'Norte';'Sur'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jet);
    try {
      EXPECT_EQ(db.ColumnNames(QString::fromUtf8(c.jet)), QString::fromUtf8(c.columns));
      EXPECT_EQ(db.Jet(QString::fromUtf8(c.jet)), QString::fromUtf8(c.rows));
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // SELECT ... INTO makes a table with the same names.
  db.Jet(QStringLiteral("SELECT IDCentroT20, NombreCentroT20 & '!' INTO TNueva FROM T20Centros"));
  EXPECT_EQ(db.Jet(QStringLiteral("SELECT group_concat(name, ',') FROM pragma_table_info('TNueva')")),
            QStringLiteral("'IDCentroT20,Expr1001'"));
}

}  // namespace
