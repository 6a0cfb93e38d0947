// A writer killed in the middle of a transaction leaves its journal beside the file;
// the next opening, read-only or not, undoes the half-made change and works as if
// nothing had happened.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/zul/TDataBaseZUL.h"
#include "tests/platform/zul/KilledWriter.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

namespace {

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(HotJournalTest, OpeningUndoesTheTransactionOfAKilledWriter) {
  constexpr int kRows = 2000;
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "read-write");
    TempDir dir;
    const QString path = dir.File(QStringLiteral("Escuela.mdb"));
    const QString journal = path + QStringLiteral("-journal");
    KilledWriter::MakeDatabase(path, kRows);
    const QByteArray before = Bytes(path);

    ASSERT_EQ(KilledWriter::RunAndKill(path, "UPDATE T SET n = n + 1000000, txt = lower(txt)"), QString());
    ASSERT_TRUE(QFile::exists(journal));
    ASSERT_NE(Bytes(path), before) << "the writer changed nothing in the file itself";

    // Every start opens, not only the first.
    for (int start = 0; start < 2; ++start) {
      TDataBaseZUL db;
      db.Open(path, readOnly ? TOpenMode::ReadOnly : TOpenMode::ReadWrite);
      EXPECT_EQ(db.IsReadOnly(), readOnly);
      EXPECT_EQ(KilledWriter::Contents(db), KilledWriter::Untouched(kRows));
      EXPECT_FALSE(QFile::exists(journal));
    }
    EXPECT_EQ(Bytes(path), before);

    // Still a working database: the next writer's transaction lands.
    TDataBaseZUL writer;
    writer.Open(path);
    EXPECT_EQ(writer.ExecuteSQL(QStringLiteral("UPDATE T SET n = 0 WHERE id = 1")), 1);
  }
}

}  // namespace
