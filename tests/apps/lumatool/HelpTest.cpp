/*
 * Checks lumatool's usage text. --help and a bare help print it on standard output with status 0,
 * and an unknown verb prints the same text on the error stream with status 2. help VERB prints
 * that verb's usage lines as they appear in the whole usage, then its help indented below them. An
 * unknown, empty or extended help request is a usage error. README.md's block between its markers
 * must equal every verb's help in usage order.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

// The verbs in the order of the whole usage: the word after "lumatool" on each line.
QStringList VerbsOfUsage(const QString& usage) {
  // Multiline lets ^ match at every line start. Exactly two spaces are required, so the help lines
  // indented by four never match. The two lines "  lumatool sepa creditor-id …" and "  lumatool
  // sepa mandate" give "sepa" once, at its first place.
  static const QRegularExpression line(QStringLiteral("^  lumatool (\\S+)"),
                                       QRegularExpression::MultilineOption);
  QStringList verbs;
  for (QRegularExpressionMatchIterator it = line.globalMatch(usage); it.hasNext();) {
    const QString verb = it.next().captured(1);
    if (!verbs.contains(verb)) verbs << verb;
  }
  return verbs;
}

// What README.md holds between its two markers, without the fence lines.
QString ReadmeHelpBlock() {
  // README.md sits two levels above the test data directory.
  QFile file(QDir::cleanPath(TestDataDir() + QStringLiteral("/../../README.md")));
  // A failure comes back as text rather than failing here, so the final EXPECT shows it as the
  // mismatch.
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("README.md no se puede leer");
  const QString text = QString::fromUtf8(file.readAll());
  const QString begin = QStringLiteral("<!-- lumatool help: begin -->\n```text\n");
  const QString end = QStringLiteral("```\n<!-- lumatool help: end -->");
  const qsizetype from = text.indexOf(begin);
  const qsizetype to = text.indexOf(end);
  // Both markers must exist and the end marker must come after the start.
  if (from < 0 || to < from) return QStringLiteral("README.md no tiene los marcadores");
  // What lies between the opening fence and the closing fence, with its final newline kept.
  return text.mid(from + begin.size(), to - from - begin.size());
}

TEST(LumatoolHelpTest, WholeUsageOnRequestAndOnEveryUsageError) {
  const ToolResult help = RunLumatool({QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
  // The usage starts with the version verb's line and ends with the hint about per-verb help.
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("Uso:\n  lumatool version [--edition full|lite]\n")));
  EXPECT_TRUE(help.out.endsWith(QStringLiteral("  (lumatool help ORDEN muestra la ayuda de una orden)\n")));
  const ToolResult bare = RunLumatool({QStringLiteral("help")});
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.out, help.out);
  // A wrong command line prints the same usage on the error stream.
  const ToolResult wrong = RunLumatool({QStringLiteral("nada")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.out.isEmpty());
  // The error stream carries exactly the text --help prints and nothing more.
  EXPECT_EQ(wrong.err, help.out);
}

TEST(LumatoolHelpTest, HelpOfOneVerbIsItsUsageThenWhatItDoes) {
  const struct {
    const char* verb;
    const char* usage;  // its first usage line
    const char* fact;   // something its help says
  } cases[] = {
      {"version", "  lumatool version [--edition full|lite]\n    El programa", "2640 la lite"},
      {"sepa", "  lumatool sepa creditor-id SUFIJO NIF\n  lumatool sepa mandate\n", "pain.008.001.02"},
      {"invoices", "  lumatool invoices recalc ARCHIVO CLAVE...\n", "«N facturas<TAB>TOTAL»"},
      {"report-cards", "  lumatool report-cards print ARCHIVO BOLETIN --pdf SALIDA.pdf\n", "informe 105"},
      {"sms", "  lumatool sms send ARCHIVO TABLA", "solo https"},
  };
  const QString whole = RunLumatool({QStringLiteral("--help")}).out;
  for (const auto& c : cases) {
    const ToolResult r = RunLumatool({QStringLiteral("help"), QString::fromUtf8(c.verb)});
    SCOPED_TRACE(c.verb);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(c.usage))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.fact))) << r.out.toStdString();
    // The usage lines are those of the whole usage; the help below them is indented.
    const qsizetype helpStart = r.out.indexOf(QStringLiteral("\n    ")) + 1;
    ASSERT_GT(helpStart, 0);
    // Everything up to helpStart, meaning the usage lines and their newlines, must appear word for
    // word in the whole usage.
    EXPECT_TRUE(whole.contains(r.out.left(helpStart))) << r.out.toStdString();
  }
}

TEST(LumatoolHelpTest, HelpOfNoVerbIsAUsageError) {
  for (const QStringList& args :
       {QStringList{QStringLiteral("help"), QStringLiteral("nada")},
        QStringList{QStringLiteral("help"), QStringLiteral("")},
        QStringList{QStringLiteral("help"), QStringLiteral("sepa"), QStringLiteral("debit")}}) {
    const ToolResult r = RunLumatool(args);
    SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Uso:")));
  }
  EXPECT_TRUE(RunLumatool({QStringLiteral("help"), QStringLiteral("nada")})
                  .err.startsWith(QStringLiteral("No hay ninguna orden «nada»\nUso:\n")));
}

// README.md's list of verbs is what `lumatool help VERB` prints for every verb, in
// the order of the usage, an empty line between two.
TEST(LumatoolHelpTest, ReadmeListIsTheHelpOfEveryVerb) {
  const QStringList verbs = VerbsOfUsage(RunLumatool({QStringLiteral("--help")}).out);
  // The verb count is pinned, so adding or removing a verb must update this number.
  ASSERT_EQ(verbs.size(), 29) << verbs.join(QLatin1Char(' ')).toStdString();
  QStringList entries;
  for (const QString& verb : verbs) {
    const ToolResult r = RunLumatool({QStringLiteral("help"), verb});
    ASSERT_EQ(r.status, 0) << verb.toStdString();
    entries << r.out;
  }
  // Each entry ends with a newline, so joining on "\n" leaves one empty line between two entries,
  // as in "A\n" + "\n" + "B\n".
  EXPECT_EQ(ReadmeHelpBlock(), entries.join(QLatin1Char('\n')));
}

}  // namespace
