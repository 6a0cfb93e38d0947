// The invoice run killed (SIGKILL) at random moments: the file opened afterwards is
// whole and holds either none of the run's invoices or all of them, with the series
// counter in step. LUMA_KILL_ROUNDS sets the number of kills (tools/kill-test.sh
// invoice-run).
#include <gtest/gtest.h>

#include "tests/apps/lumatool/InvoiceSchool.h"
#include "tests/apps/lumatool/KillCheck.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStudents = 3000;
constexpr int kConcepts = 3;

TEST(InvoiceRunKillTest, AKilledRunLeavesNoneOrAllOfItsInvoices) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString file = dir.File(QStringLiteral("empresa.mdb"));
  WriteInvoiceSchool(model, kStudents, kConcepts);
  const QStringList args = {
      QStringLiteral("invoices"), QStringLiteral("run"),    file,
      QStringLiteral("--year"),   QStringLiteral("2025"),   QStringLiteral("--month"),
      QStringLiteral("3"),        QStringLiteral("--date"), QStringLiteral("10/03/2025"),
      QStringLiteral("--series"), QStringLiteral("A"),      QStringLiteral("--yes")};
  const QStringList queries = {QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab"),
                               QStringLiteral("SELECT COUNT(*) FROM T16FacturasCue"),
                               QStringLiteral("SELECT NSiguienteFacturaT18 FROM T18Series"),
                               QStringLiteral("SELECT COUNT(DISTINCT NumeroT15) FROM T15FacturasCab")};
  TFileState whole;
  const TKillFigures figures = KillAtRandomMoments(model, file, args, queries, &whole);
  const auto line = [&](int i, int value) { return queries[i] + QLatin1Char('\t') + QString::number(value); };
  EXPECT_EQ(whole.figures.mid(whole.figures.size() - queries.size()),
            QStringList({line(0, kStudents), line(1, kStudents * kConcepts), line(2, kStudents + 1),
                         line(3, kStudents)}));
  EXPECT_EQ(figures.rounds, KillRounds());
}

}  // namespace
