// Opening a company database that a killed program left half written, or that another
// program holds at the moment.
#include "shell/databases/AccessConnection.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "tests/platform/zul/KilledWriter.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

TEST(AccessConnectionTest, AKilledWriterDoesNotKeepTheDatabaseFromOpening) {
  constexpr int kRows = 1500;
  // Runs the same check with a read-only and a read-write connection.
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "read-write");
    TempDir dir;
    const QString file = dir.File(QStringLiteral("Escuela.MDB"));
    KilledWriter::MakeDatabase(file, kRows);
    // The killed writer leaves a -journal file next to the database, which the next assertion
    // confirms.
    ASSERT_EQ(KilledWriter::RunAndKill(file, "DELETE FROM T WHERE id % 2 = 0; UPDATE T SET n = -n"),
              QString());
    ASSERT_TRUE(QFile::exists(file + QStringLiteral("-journal")));

    TDataBaseZUL db;
    // Opening rolls back the half-written transaction: the rows are as they were before the kill
    // and the journal is gone.
    ConnectAccessDataBase(db, file, readOnly);
    EXPECT_EQ(db.IsReadOnly(), readOnly);
    EXPECT_EQ(KilledWriter::Contents(db), KilledWriter::Untouched(kRows));
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
    // Reconnecting the same object through the Ex variant, with empty strings, still shows the
    // untouched rows.
    ConnectAccessDataBaseEx(db, file, readOnly, QString(), QString(), QString());
    EXPECT_EQ(KilledWriter::Contents(db), KilledWriter::Untouched(kRows));
  }
}

TEST(AccessConnectionTest, ADatabaseHeldByAnotherProgramSaysSo) {
  TempDir dir;
  const QString file = dir.File(QStringLiteral("Escuela.MDB"));
  KilledWriter::MakeDatabase(file, 10);
  TDataBaseZUL other;
  other.Open(file);
  // The other connection holds an exclusive lock until the ROLLBACK at the end.
  other.ExecuteNativeSQL(QStringLiteral("BEGIN EXCLUSIVE"));

  TDataBaseZUL db;
  // A zero busy timeout makes a locked file fail at once instead of waiting.
  db.SetBusyTimeout(0);
  const QString expected = TDataBaseZUL::InUseText() + QStringLiteral("\nArchivo: \"%1\"").arg(file);
  // All four mix of mode and login throw EDatabaseInUse with the in-use text and the file name,
  // and the object is left closed.
  for (const bool readOnly : {true, false}) {
    for (const bool login : {false, true}) {
      SCOPED_TRACE(std::string(readOnly ? "read-only" : "read-write") + (login ? " with login" : ""));
      try {
        if (login) {
          ConnectAccessDataBaseEx(db, file, readOnly, QString(), QStringLiteral("ana"), QString());
        } else {
          ConnectAccessDataBase(db, file, readOnly);
        }
        ADD_FAILURE() << "opened a locked file";
      } catch (const EDatabaseInUse& e) {
        EXPECT_EQ(e.Message(), expected);
      }
      EXPECT_FALSE(db.IsOpen());
    }
  }
  other.ExecuteNativeSQL(QStringLiteral("ROLLBACK"));
  // Once the lock is released, the same object opens the file and sees its rows unchanged.
  ConnectAccessDataBase(db, file, true);
  EXPECT_EQ(KilledWriter::Contents(db), KilledWriter::Untouched(10));
}

}  // namespace
