// The database object's copy of its file: only what is committed, refused rather
// than overwriting or copying half a transaction, and nothing left behind when it fails.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "tests/platform/zul/KilledWriter.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

// Row count for the databases made by the first and last tests; the full-disk test relies on that
// many rows giving a file far bigger than the 64 kB it leaves free.
constexpr int kRows = 2000;

// Opens the copy read-only through a fresh database object and returns KilledWriter's rendering of
// its contents, so a copy can be compared with KilledWriter::Untouched.
QString CopyContents(const QString& path) {
  TDataBaseZUL copy;
  copy.Open(path, TOpenMode::ReadOnly);
  return KilledWriter::Contents(copy);
}

// True only when neither the target nor a "-journal" file beside it exists, so a refused or failed
// copy is shown to have left neither a partial file nor a journal behind.
bool LeftNothing(const QString& path) {
  return !QFile::exists(path) && !QFile::exists(path + QStringLiteral("-journal"));
}

TEST(CopyToTest, ACopyHoldsOnlyWhatIsCommitted) {
  TempDir dir;
  const QString path = dir.File(QStringLiteral("Escuela.mdb"));
  KilledWriter::MakeDatabase(path, kRows);

  // Another connection's open transaction is not copied.
  {
    TDataBaseZUL writer;
    writer.Open(path);
    // The writer deletes every row with id above 10 inside a transaction it keeps open while the
    // copy is made; the rollback afterwards restores the source for the second half of the test.
    const int token = writer.BeginTrans();
    writer.ExecuteNativeSQL(QStringLiteral("DELETE FROM T WHERE id > 10"));
    TDataBaseZUL source;
    source.Open(path, TOpenMode::ReadOnly);
    source.CopyTo(dir.File(QStringLiteral("abierta.mdb")));
    writer.RollbackTrans(token);
  }
  EXPECT_EQ(CopyContents(dir.File(QStringLiteral("abierta.mdb"))), KilledWriter::Untouched(kRows));

  // Nor the half-made change of a writer that was killed: the opening undoes it.
  ASSERT_EQ(KilledWriter::RunAndKill(path, "UPDATE T SET n = n + 1000000, txt = lower(txt)"), QString());
  // An empty string from RunAndKill is taken as a successful run; the journal left beside the file
  // proves the update was cut off mid-transaction, so the copy below really faces a half-made
  // change.
  ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
  {
    TDataBaseZUL source;
    source.Open(path, TOpenMode::ReadOnly);
    source.CopyTo(dir.File(QStringLiteral("muerta.mdb")));
  }
  EXPECT_EQ(CopyContents(dir.File(QStringLiteral("muerta.mdb"))), KilledWriter::Untouched(kRows));
}

TEST(CopyToTest, ACopyIsRefusedWithoutTouchingAnyFile) {
  TempDir dir;
  const QString path = dir.File(QStringLiteral("Escuela.mdb"));
  KilledWriter::MakeDatabase(path, 10);
  const QString existing = dir.File(QStringLiteral("existe.mdb"));
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("lo que había");
  }
  TDataBaseZUL db;
  db.Open(path);

  try {
    // The target already holds bytes written above; CopyTo must throw with the message naming that
    // path and leave those bytes as they were.
    db.CopyTo(existing);
    ADD_FAILURE() << "overwrote a file";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Ya existe el archivo «%1»: la copia no lo sustituye").arg(existing));
  }
  QFile kept(existing);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("lo que había"));

  // The connection's own changes are not the file's yet.
  const QString target = dir.File(QStringLiteral("copia.mdb"));
  const int token = db.BeginTrans();
  db.ExecuteNativeSQL(QStringLiteral("DELETE FROM T"));
  // The source's own open transaction makes CopyTo throw, and the target must not appear; the
  // rollback brings back the ten rows.
  EXPECT_THROW(db.CopyTo(target), EDatabaseError);
  db.RollbackTrans(token);
  EXPECT_TRUE(LeftNothing(target));

  db.Close();
  // A closed connection refuses to copy too, again creating nothing.
  EXPECT_THROW(db.CopyTo(target), EDatabaseError);
  EXPECT_TRUE(LeftNothing(target));
}

TEST(CopyToTest, AnotherProgramsLockIsWaitedForUpToTheBusyTimeout) {
  TempDir dir;
  const QString path = dir.File(QStringLiteral("Escuela.mdb"));
  KilledWriter::MakeDatabase(path, 10);
  TDataBaseZUL source;
  source.Open(path, TOpenMode::ReadOnly);
  // With holder's exclusive lock in place, CopyTo must keep retrying for at least this 300 ms and
  // then throw EDatabaseInUse; the 5000 ms bound checks that it gives up instead of waiting on.
  source.SetBusyTimeout(300);
  TDataBaseZUL holder;
  holder.Open(path);
  holder.LockExclusively();

  const QString target = dir.File(QStringLiteral("copia.mdb"));
  QElapsedTimer clock;
  clock.start();
  EXPECT_THROW(source.CopyTo(target), EDatabaseInUse);
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_TRUE(LeftNothing(target));

  holder.Close();
  // Once holder closes, its lock is gone and the same copy to the same target succeeds.
  source.CopyTo(target);
  EXPECT_EQ(CopyContents(target), KilledWriter::Untouched(10));
}

TEST(CopyToTest, OnAFullDiskTheCopyFailsInSpanishAndLeavesNoFile) {
  // A 2 MB disk, or a skipped test where one cannot be made; only the target lives on it, the
  // source stays in dir.
  TSmallDisk disk(2 * 1024 * 1024);
  LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
  TempDir dir;
  const QString path = dir.File(QStringLiteral("Escuela.mdb"));
  KilledWriter::MakeDatabase(path, kRows);  // some 500 kB
  // Only 64 kB left free, so the copy runs out of space partway through.
  disk.FillLeaving(64 * 1024);
  TDataBaseZUL source;
  source.Open(path, TOpenMode::ReadOnly);
  const QString target = disk.File(QStringLiteral("copia.mdb"));
  try {
    source.CopyTo(target);
    ADD_FAILURE() << "copied onto a full disk";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("No queda espacio en el disco"))) << e.what();
  }
  EXPECT_TRUE(LeftNothing(target));
  // After space is freed, the same target path succeeds, showing the failed attempt left nothing
  // in the way.
  disk.Free();
  source.CopyTo(target);
  EXPECT_EQ(CopyContents(target), KilledWriter::Untouched(kRows));
}

}  // namespace
