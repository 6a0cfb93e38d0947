// The statements that the rules run, each on a fresh copy of a seeded company
// database, through lumatool sql: what they print and what they leave behind.
#include <gtest/gtest.h>
#include <QFile>
#include <QTextStream>
#include <vector>

#include "platform/zul/TDataBaseZUL.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

// One statement to run through lumatool sql and the output it must print.
struct Step {
  QString sql;
  QString expect;
};

// line is the 1-based line of the case's "###" header, shown in the trace when a step fails.
struct Case {
  QString name;
  int line = 0;
  std::vector<Step> steps;  // the statement, then its checks
};

// Returns an empty list for an unreadable file. For statements.txt this means no cases, which the
// test's ASSERT catches.
QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// "### name", then "--- sql" / "--- expect" / "--- check" / "--- expect" blocks.
std::vector<Case> ParseCases(const QStringList& lines) {
  // target points at the string now receiving lines; while it is null, lines are dropped.
  std::vector<Case> cases;
  QString* target = nullptr;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines.at(i);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1String("### "))) {
      cases.push_back(Case{line.mid(4).trimmed(), i + 1, {}});
      target = nullptr;
    } else if (cases.empty()) {
      // Lines before the first "###" header belong to no case.
      continue;
    } else if (line == QLatin1String("--- sql") || line == QLatin1String("--- check")) {
      // "--- sql" and "--- check" both open a new step, so only their order tells the statement
      // from the checks.
      cases.back().steps.push_back(Step{});
      target = &cases.back().steps.back().sql;
    } else if (line == QLatin1String("--- expect")) {
      // An expect block that comes before any step has nowhere to go, and its lines are dropped.
      target = cases.back().steps.empty() ? nullptr : &cases.back().steps.back().expect;
    } else if (target && !(line.startsWith(QLatin1Char('#')) && target->isEmpty() &&
                           !line.startsWith(QLatin1String("#rows")))) {
      // Lines are joined with newlines, so a block of three lines becomes a string with two
      // newlines.
      if (!target->isEmpty()) *target += QLatin1Char('\n');
      *target += line;
    }
  }
  for (Case& c : cases) {
    for (Step& s : c.steps) {
      while (s.expect.endsWith(QLatin1Char('\n'))) s.expect.chop(1);
      s.sql = s.sql.trimmed();
    }
  }
  return cases;
}

// Column names compare without regard to case (the database ignores it); values exactly.
bool SameOutput(const QString& expected, const QString& actual, QString* why) {
  QStringList want = expected.split(QLatin1Char('\n'));
  QStringList got = actual.split(QLatin1Char('\n'));
  // "A\n1\n" splits into ["A","1",""]; dropping the last element leaves the header and one row.
  if (!got.isEmpty() && got.last().isEmpty()) got.removeLast();
  // "#rows 3" accepts any header followed by exactly three lines. A count that is not a number
  // reads as 0.
  if (want.size() == 1 && want.first().startsWith(QLatin1String("#rows "))) {
    const int rows = want.first().mid(6).trimmed().toInt();
    if (got.size() - 1 == rows) return true;
    *why = QStringLiteral("expected %1 rows, got %2").arg(rows).arg(got.size() - 1);
    return false;
  }
  if (want.size() != got.size()) {
    *why = QStringLiteral("expected %1 lines, got %2").arg(want.size()).arg(got.size());
    return false;
  }
  for (int i = 0; i < want.size(); ++i) {
    const bool same = i == 0 ? want[i].compare(got[i], Qt::CaseInsensitive) == 0 : want[i] == got[i];
    if (!same) {
      *why = QStringLiteral("line %1 differs").arg(i + 1);
      return false;
    }
  }
  return true;
}

TEST(HarvestedStatementsTest, EveryRuleStatementDoesWhatItSays) {
  const QString dataDir = TestDataDir() + QStringLiteral("/jet");
  const std::vector<Case> cases = ParseCases(ReadLines(dataDir + QStringLiteral("/statements.txt")));
  ASSERT_FALSE(cases.empty()) << "no cases in " << dataDir.toStdString();

  TempDir dir;
  const QString seeded = dir.File(QStringLiteral("seed.mdb"));
  // The seed starts as a company file that lumatool itself creates.
  ToolResult created = RunLumatool({QStringLiteral("db"), QStringLiteral("create"), seeded});
  ASSERT_EQ(created.status, 0) << created.err.toStdString();
  {
    TDataBaseZUL db;
    db.Open(seeded);
    // The seed is a whole school, its own VAT types, series and payment methods
    // included: the master's reference rows give way to them.
    for (const char* table : {"T17FormasCobro", "T18Series", "T22TiposIva"})
      db.ExecuteSQL(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    int lineNo = 0;
    for (const QString& raw : ReadLines(dataDir + QStringLiteral("/seed.sql"))) {
      ++lineNo;
      const QString line = raw.trimmed();
      // Each non-blank line that is not a "--" comment is one statement.
      if (line.isEmpty() || line.startsWith(QLatin1String("--"))) continue;
      try {
        db.ExecuteSQL(line);
      } catch (const std::exception& e) {
        // FAIL returns from the test, so a broken seed runs no case.
        FAIL() << "seed.sql line " << lineNo << ": " << e.what();
      }
    }
  }

  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 (statements.txt line %2)").arg(c.name).arg(c.line).toStdString());
    const QString file = dir.File(QStringLiteral("case%1.mdb").arg(++n));
    // Each case gets its own copy of the seed, so no case sees what another left. The copy fails
    // if the file already exists.
    ASSERT_TRUE(QFile::copy(seeded, file));
    ASSERT_FALSE(c.steps.empty());
    for (size_t s = 0; s < c.steps.size(); ++s) {
      const Step& step = c.steps[s];
      const ToolResult r = RunLumatool({QStringLiteral("sql"), file, step.sql});
      EXPECT_EQ(r.status, 0) << (s == 0 ? "statement" : "check") << " failed: " << r.err.toStdString() << "\n"
                             << step.sql.toStdString();
      // A failed statement or check stops the case, since later checks would see a file that the
      // statement did not produce.
      if (r.status != 0) break;
      QString why;
      EXPECT_TRUE(SameOutput(step.expect, r.out, &why))
          << (s == 0 ? "statement" : "check") << ": " << why.toStdString() << "\n"
          << step.sql.toStdString() << "\n--- expected\n"
          << step.expect.toStdString() << "\n--- got\n"
          << r.out.toStdString();
    }
    // The copy is removed once its case is done; its result is not checked.
    QFile::remove(file);
  }
}

}  // namespace
