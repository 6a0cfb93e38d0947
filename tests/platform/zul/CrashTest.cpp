/*
 * Checks that work cut off by a killed process is undone when the file is next opened. The
 * fixture's db commits one row and closes; a child program is started with the database path, and
 * once it prints READY it is killed with SIGKILL; reopening must pass the integrity check and show
 * only the committed row.
 */
#include <QCoreApplication>
#include <QProcess>
#include <csignal>

#include "platform/zul/TSQLDataSet.h"
#include "tests/platform/zul/ZulFixture.h"
#include "tests/support/IntegrityCheck.h"

namespace {

using CrashTest = ZulFixture;

TEST_F(CrashTest, AKilledTransactionLeavesNothingBehind) {
  db.ExecuteSQL(QStringLiteral("INSERT INTO T01Alumnos (NombreT01, CodigoT01) VALUES ('antes', 1)"));
  db.Close();

  QProcess child;
  child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/txn_child"), {path});
  ASSERT_TRUE(child.waitForStarted(10000));
  QByteArray said;
  // Output may arrive in pieces, so it is gathered until READY appears or the child stops running,
  // each wait capped at 30 s.
  while (!said.contains("READY") && child.state() == QProcess::Running) {
    child.waitForReadyRead(30000);
    said += child.readAllStandardOutput();
  }
  ASSERT_TRUE(said.contains("READY")) << child.readAllStandardError().toStdString();
  ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

  db.Open(path);
  EXPECT_EQ(IntegrityCheck(db), QStringLiteral("ok"));
  auto rows = db.GetTSQLDataSet(QStringLiteral("SELECT NombreT01, CodigoT01 FROM T01Alumnos"));
  rows->Open();
  // Exactly one row, the one committed before the child ran: nothing the child did is left.
  ASSERT_EQ(rows->RecordCount(), 1);
  EXPECT_EQ(rows->Fields(0).AsString(), QStringLiteral("antes"));
  EXPECT_EQ(rows->Fields(1).AsInteger(), 1);
}

}  // namespace
