// Jet quoting on a connection without double-quoted texts: "x" and 'x' are texts,
// [x] and `x` are names, so an unknown name is an error and never a text.
#include "tests/platform/zul/dialect/JetTestDb.h"

#include <gtest/gtest.h>

namespace {

class JetQuoting : public ::testing::Test {
protected:
  void SetUp() override {
    db.Exec(
        "CREATE TABLE t (x TEXT, \"a b\" TEXT, \"q\"\"uote\" TEXT, y TEXT);"
        "INSERT INTO t VALUES ('col x', 'col ab', 'col q', 'x')");
  }
  // The rows, or "error: " and what SQLite or the translator said.
  QString Result(const char* jet) {
    try {
      return db.Jet(QString::fromUtf8(jet));
    } catch (const std::exception& e) {
      return QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
  }
  JetTestDb db;
};

TEST_F(JetQuoting, DoubleQuotesMakeTextsAndBracketsMakeNames) {
  const struct {
    const char* jet;
    const char* result;  // the rows, or the start of the error
  } cases[] = {
      {"SELECT [x] FROM t", "'col x'"},
      {"SELECT \"x\" FROM t", "'x'"},
      {"SELECT \"it\"\"s\", 'it''s', \"say 'hi'\", 'say \"hi\"', \"\"",
       "'it\"s'|'it's'|'say 'hi''|'say \"hi\"'|''"},
      {"SELECT [a b], [q\"uote], `x`, t.[x], [t].x FROM t", "'col ab'|'col q'|'col x'|'col x'|'col x'"},
      {"SELECT x FROM t WHERE y = \"x\"", "'col x'"},
      {"SELECT x FROM t WHERE [y] = [x]", ""},
      {"SELECT IIf([y] = \"x\", \"sí\", \"no\") & \"!\" FROM t WHERE x LIKE \"col%\"", "'sí!'"},
      {"SELECT \"nope\" FROM t", "'nope'"},
      {"SELECT [nope] FROM t", "error: no such column: nope "},
      {"SELECT t.[nope] FROM t", "error: no such column: t.nope "},
      {"SELECT x FROM t WHERE [nope] = 'x'", "error: no such column: nope "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jet);
    const QString result = Result(c.jet);
    const QString expected = QString::fromUtf8(c.result);
    if (expected.startsWith(QLatin1StringView("error: "))) {
      EXPECT_TRUE(result.startsWith(expected)) << result.toStdString();
    } else {
      EXPECT_EQ(result, expected);
    }
  }
}

// Statements that SQLite takes as written (no parameters there) get the same quoting.
TEST_F(JetQuoting, StatementsWithoutParametersQuoteTextsAsTexts) {
  db.Jet(QStringLiteral(
      "CREATE TABLE u (ID INTEGER, [b \"c\"] TEXT DEFAULT \"d\"\"q\", e TEXT DEFAULT 'it''s')"));
  db.Jet(QStringLiteral("INSERT INTO u (ID) VALUES (1)"));
  db.Jet(QStringLiteral("INSERT INTO u (ID, [b \"c\"], e) VALUES (2, \"v\", 'w')"));
  db.Jet(QStringLiteral("UPDATE u SET e = \"it\"\"s\" WHERE [ID] = 2"));
  EXPECT_EQ(db.Jet(QStringLiteral("SELECT ID, [b \"c\"], e FROM u ORDER BY ID")),
            QStringLiteral("1|'d\"q'|'it's';2|'v'|'it\"s'"));
}

}  // namespace
