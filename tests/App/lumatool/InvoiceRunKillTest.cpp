// The invoice run killed (SIGKILL) at random moments: the file opened afterwards
// holds either none of the run's invoices or all of them, with the series counter in
// step. LUMA_KILL_ROUNDS sets the number of kills (tools/kill-test.sh invoice-run).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TSQLDataSet.h"
#include "tests/App/lumatool/InvoiceSchool.h"
#include "tests/App/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStudents = 3000;
constexpr int kConcepts = 3;

struct Stored {
  int headers = 0;
  int lines = 0;
  int next = 0;
};

Stored Read(const QString& file) {
  TDataBaseZUL db;
  db.Open(file);  // a journal left by the killed run is rolled back here
  auto row =
      db.GetTSQLDataSet(QStringLiteral("SELECT (SELECT COUNT(*) FROM T15FacturasCab), (SELECT COUNT(*) FROM "
                                       "T16FacturasCue), NSiguienteFacturaT18 "
                                       "FROM T18Series"));
  row->Open();
  return {row->Fields(0).AsInteger(), row->Fields(1).AsInteger(), row->Fields(2).AsInteger()};
}

QStringList RunArgs(const QString& file) {
  return {QStringLiteral("invoices"), QStringLiteral("run"),    file,
          QStringLiteral("--year"),   QStringLiteral("2025"),   QStringLiteral("--month"),
          QStringLiteral("3"),        QStringLiteral("--date"), QStringLiteral("10/03/2025"),
          QStringLiteral("--series"), QStringLiteral("A"),      QStringLiteral("--yes")};
}

TEST(InvoiceRunKillTest, AKilledRunLeavesNoneOrAllOfItsInvoices) {
  TempDir dir;
  const QString model = dir.File(QStringLiteral("modelo.mdb"));
  const QString file = dir.File(QStringLiteral("empresa.mdb"));
  WriteInvoiceSchool(model, kStudents, kConcepts);

  // A whole run first: how long it takes, and what it leaves.
  ASSERT_TRUE(QFile::copy(model, file));
  QElapsedTimer clock;
  clock.start();
  const ToolResult whole = RunLumatool(RunArgs(file));
  const qint64 duration = clock.elapsed();
  ASSERT_EQ(whole.status, 0) << whole.err.toStdString();
  const Stored all = Read(file);
  ASSERT_EQ(all.headers, kStudents);
  ASSERT_EQ(all.lines, kStudents * kConcepts);
  ASSERT_EQ(all.next, kStudents + 1);

  int none = 0;
  int complete = 0;
  int finished = 0;
  for (int round = 0; round < KillRounds(); ++round) {
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(model, file));
    const int moment = RunAndKill(RunArgs(file), duration);
    if (moment < 0) ++finished;
    const Stored after = Read(file);
    SCOPED_TRACE(testing::Message() << "round " << round << " at " << moment << " ms");
    if (after.headers == 0) {
      ++none;
      EXPECT_EQ(after.lines, 0);
      EXPECT_EQ(after.next, 1);
    } else {
      ++complete;
      EXPECT_EQ(after.headers, all.headers);
      EXPECT_EQ(after.lines, all.lines);
      EXPECT_EQ(after.next, all.next);
    }
  }
  std::printf("Muertes: %d (sin facturas: %d, todas: %d, terminadas antes: %d), ejecución completa %lld ms\n",
              KillRounds(), none, complete, finished, static_cast<long long>(duration));
}

}  // namespace
