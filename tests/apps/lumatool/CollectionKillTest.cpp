// The collection of many invoices killed (SIGKILL) at random moments: the file opened
// afterwards is whole and holds none of the collections or all of them, each
// invoice numbered as it was collected with the series counter in step.
// LUMA_KILL_ROUNDS sets the number of kills (tools/kill-test.sh collection).
#include <gtest/gtest.h>

#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TField.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/apps/lumatool/InvoiceSchool.h"
#include "tests/apps/lumatool/KillCheck.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kInvoices = 2000;

TEST(CollectionKillTest, AKilledCollectionLeavesNoneOrAllOfItsInvoicesCollectedAndNumbered) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString file = dir.File(QStringLiteral("empresa.mdb"));
  // The month's invoices, pending and still without number: collecting numbers them.
  WriteInvoiceSchool(model, kInvoices, 2);
  const ToolResult run =
      RunLumatool({QStringLiteral("invoices"), QStringLiteral("run"), model, QStringLiteral("--year"),
                   QStringLiteral("2025"), QStringLiteral("--month"), QStringLiteral("3"),
                   QStringLiteral("--date"), QStringLiteral("10/03/2025"), QStringLiteral("--series"),
                   QStringLiteral("A"), QStringLiteral("--yes")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  QStringList args = {QStringLiteral("invoices"), QStringLiteral("collect"), file};
  {
    TDataBaseZUL db;
    db.Open(model);
    db.ExecuteSQL(QStringLiteral("UPDATE T15FacturasCab SET NumeroT15 = NULL"));
    db.ExecuteSQL(QStringLiteral("UPDATE T18Series SET NSiguienteFacturaT18 = 1"));
    auto keys = db.GetTSQLDataSet(QStringLiteral("SELECT IDFacturaCabT15 FROM T15FacturasCab ORDER BY 1"));
    keys->Open();
    for (keys->First(); !keys->Eof(); keys->Next()) args << keys->Fields(0).AsString();
  }
  ASSERT_EQ(args.size(), 3 + kInvoices);
  args << QStringLiteral("--date") << QStringLiteral("02/04/2025") << QStringLiteral("--yes");

  const QStringList queries = {
      QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE CobradaT15 <> 0"),
      QStringLiteral("SELECT COUNT(DISTINCT NumeroT15) FROM T15FacturasCab"),
      QStringLiteral("SELECT MAX(NumeroT15) FROM T15FacturasCab"),
      QStringLiteral("SELECT NSiguienteFacturaT18 FROM T18Series"),
      QStringLiteral("SELECT COUNT(*) FROM T15FacturasCab WHERE FechaCobroT15 IS NOT NULL")};
  TFileState whole;
  const TKillFigures figures = KillAtRandomMoments(model, file, args, queries, &whole);
  const QString n = QString::number(kInvoices);
  EXPECT_EQ(whole.figures.mid(whole.figures.size() - queries.size()),
            QStringList({queries[0] + QLatin1Char('\t') + n, queries[1] + QLatin1Char('\t') + n,
                         queries[2] + QLatin1Char('\t') + n,
                         queries[3] + QLatin1Char('\t') + QString::number(kInvoices + 1),
                         queries[4] + QLatin1Char('\t') + n}));
  EXPECT_EQ(figures.rounds, KillRounds());
}

}  // namespace
