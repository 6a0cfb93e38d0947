// Deep and long expressions: nesting is bounded by JetEmitter::kMaxDepth with a Spanish
// error, long operator chains are written without nesting, and nothing exhausts the stack.
#include "platform/core/Exceptions.h"
#include "platform/zul/dialect/JetEmitter.h"
#include "tests/platform/zul/dialect/JetTestDb.h"

#include <gtest/gtest.h>

namespace {

// Failure's result is compared with this text exactly, so any change to the wording of the depth
// error breaks every refused case below.
const QString kTooComplex = QStringLiteral("La expresión es demasiado compleja");

QString Repeat(const char* text, int times) { return QString::fromUtf8(text).repeated(times); }

// The error message of translating jet, or "" when it translates.
QString Failure(const QString& jet) {
  // Only EDatabaseError is caught; any other exception escapes and fails the calling test instead
  // of counting as a refusal.
  try {
    JetTranslator::Translate(jet);
    return QString();
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
}

// One kind of nesting: open is repeated depth times, then core, then close repeated depth times.
struct NestCase {
  const char* name;
  const char* open;  // one level, repeated before the core
  const char* core;
  const char* close;   // repeated after it
  const char* marker;  // appears in the SQLite text once per level
};

// The literal 1 in the last case is written as a parameter, which is why its marker is ?+(. Signs
// have no closing text.
const NestCase kNests[] = {
    {"parentheses", "(", "1", ")", "("},
    {"function calls", "Abs(", "1", ")", "jet_abs("},
    {"CASE expressions", "CASE WHEN 1 = 1 THEN ", "'x'", " END", "CASE"},
    {"subqueries", "(SELECT ", "1", ")", "SELECT"},
    {"signs", "-", "a + 1", "", "-"},
    {"right operands", "1 + (", "b", ")", "?+("},
};

TEST(JetNesting, DepthUpToTheBoundTranslatesAndOneMoreIsRefused) {
  const int limit = JetEmitter::kMaxDepth;
  for (const NestCase& c : kNests) {
    SCOPED_TRACE(c.name);
    // For depth 2, the parentheses case builds SELECT ((1)).
    const auto text = [&](int depth) {
      return QStringLiteral("SELECT ") + Repeat(c.open, depth) + QString::fromUtf8(c.core) +
             Repeat(c.close, depth);
    };
    try {
      const JetTranslation t = JetTranslator::Translate(text(limit));
      // The check is at least limit rather than exactly limit, because the marker may also appear
      // elsewhere in the emitted SQL.
      EXPECT_GE(t.statements.front().sql.count(QString::fromUtf8(c.marker)), limit);
    } catch (const Exception& e) {
      ADD_FAILURE() << e.Message().toStdString();
    }
    // One level past kMaxDepth must give the exact refusal message rather than a crash.
    EXPECT_EQ(Failure(text(limit + 1)), kTooComplex);
  }
}

struct LongCase {
  const char* name;
  QString jet;
  const char* error;  // "" when it translates
};

// The first four chains are flat operator runs far longer than kMaxDepth and must translate. Every
// 45,000-level case truly nests and must be refused, whether in a SELECT, a WHERE or the table of
// a DELETE over a join. An UPDATE naming 2,001 tables is refused too.
TEST(JetNesting, HugeExpressionsNeitherCrashNorNest) {
  const LongCase cases[] = {
      {"27,000 terms of +1", QStringLiteral("SELECT 1") + Repeat("+1", 27000), ""},
      {"50,000 divisions", QStringLiteral("SELECT 1") + Repeat("/1", 50000), ""},
      {"30,000 concatenations", QStringLiteral("SELECT 'a'") + Repeat(" & b", 30000), ""},
      {"20,000 texts added", QStringLiteral("SELECT a") + Repeat(" + b", 20000), ""},
      {"45,000 nested parentheses",
       QStringLiteral("SELECT ") + Repeat("(", 45000) + u'1' + Repeat(")", 45000),
       "La expresión es demasiado compleja"},
      {"45,000 nested parentheses compared with a text",
       QStringLiteral("SELECT a FROM t WHERE ") + Repeat("(", 45000) + u'1' + Repeat(")", 45000) +
           QStringLiteral(" = 'x'"),
       "La expresión es demasiado compleja"},
      {"45,000 nested calls", QStringLiteral("SELECT ") + Repeat("Len(", 45000) + u'1' + Repeat(")", 45000),
       "La expresión es demasiado compleja"},
      {"45,000 nested CASE",
       QStringLiteral("SELECT ") + Repeat("CASE WHEN a THEN ", 45000) + u'1' + Repeat(" END", 45000),
       "La expresión es demasiado compleja"},
      {"45,000 signs", QStringLiteral("SELECT ") + Repeat("-", 45000) + QStringLiteral("1 ^ 2"),
       "La expresión es demasiado compleja"},
      {"45,000 parentheses around the table of a DELETE over a join",
       QStringLiteral("DELETE a.* FROM ") + Repeat("(", 45000) +
           QStringLiteral("a INNER JOIN b ON a.x = b.x") + Repeat(")", 45000),
       "La expresión es demasiado compleja"},
      {"an UPDATE over 2,000 tables",
       QStringLiteral("UPDATE t0") + QStringLiteral(", t0").repeated(2000) + QStringLiteral(" SET t0.x = 1"),
       "La expresión es demasiado compleja"},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Failure(c.jet), QString::fromUtf8(c.error));
  }
  // The chains keep every operand, in order, without nesting the text beyond the operators'.
  const JetTranslation plus = JetTranslator::Translate(QStringLiteral("SELECT 1") + Repeat("+1", 27000));
  // Each literal 1 becomes a ? parameter, so 27,000 additions leave 27,001 parameters and a flat
  // run of +?.
  EXPECT_TRUE(plus.statements[0].sql.startsWith(QStringLiteral("SELECT ?") + Repeat("+?", 27000)));
  EXPECT_EQ(plus.statements[0].params.size(), 27001);
  const JetTranslation div = JetTranslator::Translate(QStringLiteral("SELECT 1") + Repeat("/2", 50000));
  // Division is written as jet_div calls that nest 50,000 deep in the text, yet the translation is
  // not refused.
  EXPECT_TRUE(div.statements[0].sql.startsWith(QStringLiteral("SELECT ") + Repeat("jet_div(", 50000) +
                                               QStringLiteral("?") + Repeat(",?)", 50000)));
  // & takes 64 operands per call.
  const JetTranslation cat = JetTranslator::Translate(QStringLiteral("SELECT a") + Repeat(" & b", 200));
  // There are 201 operands and at most 64 per call. The three outer calls each add 63 b, and the
  // rest, a with 11 b, fills the innermost call: 201 = 12 + 3 × 63.
  EXPECT_TRUE(cat.statements[0].sql.startsWith(QStringLiteral("SELECT jet_cat(jet_cat(jet_cat(jet_cat(a,") +
                                               Repeat("b,", 10) + QStringLiteral("b),") + Repeat("b,", 62) +
                                               QStringLiteral("b),")))
      << cat.statements[0].sql.toStdString();
}

// Within what SQLite itself accepts, long and nested expressions keep Jet's values.
TEST(JetNesting, LongChainsKeepTheirValues) {
  JetTestDb db;
  // The single row has a = 'x' and b = 'y', so each & b or + b term appends one y, and 150 terms
  // give x followed by 150 y.
  db.Exec("CREATE TABLE t (a TEXT, b TEXT); INSERT INTO t VALUES ('x', 'y')");
  const struct {
    QString jet;
    QString rows;
  } cases[] = {
      {QStringLiteral("SELECT 1") + Repeat("+1", 900), QStringLiteral("901")},
      {QStringLiteral("SELECT 1024") + Repeat("/2", 20), QStringLiteral("0.0009765625")},
      {QStringLiteral("SELECT 100") + Repeat(" \\ 2", 5) + Repeat(" Mod 7", 3), QStringLiteral("3")},
      {QStringLiteral("SELECT a") + Repeat(" & b", 150) + QStringLiteral(" FROM t"),
       QStringLiteral("'x") + Repeat("y", 150) + u'\''},
      {QStringLiteral("SELECT a") + Repeat(" + b", 20) + QStringLiteral(" FROM t"),
       QStringLiteral("'x") + Repeat("y", 20) + u'\''},
      // 2 ^ (-(1 ^ -1)) - ((-3) * 2)
      {QStringLiteral("SELECT 2 ^ -1 ^ -1 - -3 * 2, -(-(-(1))) + (1 + (2 * (3 + 4)))"),
       QStringLiteral("6.5|14")},
  };
  for (const auto& c : cases) {
    // Only the first 60 characters name the case, because these texts run to thousands.
    SCOPED_TRACE(c.jet.left(60).toStdString());
    try {
      EXPECT_EQ(db.Jet(c.jet), c.rows);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

}  // namespace
