#include "shell/databases/StoredPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/TempDir.h"

namespace {

// A program folder moved from Windows: the data folder with its files, one file in the
// program folder itself.
class StoredPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* file : {"bin/DATADIR/Empresa1.mdb", "bin/DATADIR/Sub/x.mdb", "bin/Red.MDB"}) {
      const QString path = dir.File(QString::fromUtf8(file));
      ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
  }
  QString In(const char* relative) const { return dir.File(QString::fromUtf8(relative)); }

  TempDir dir;
};

TEST_F(StoredPathTest, WindowsPathsAndLetterCaseFindTheMovedFiles) {
  struct Case {
    const char* stored;
    const char* found;  // relative to the test folder; "" for an empty path
  };
  const Case cases[] = {
      {".\\DATADIR\\Empresa1.mdb", "bin/DATADIR/Empresa1.mdb"},
      {"DATADIR\\Empresa1.mdb", "bin/DATADIR/Empresa1.mdb"},
      {".\\DATADIR\\EMPRESA1.MDB", "bin/DATADIR/Empresa1.mdb"},  // only the case differs
      {"./datadir/sub/X.MDB", "bin/DATADIR/Sub/x.mdb"},          // folders too
      {"..\\BIN\\datadir\\empresa1.MDB", "bin/DATADIR/Empresa1.mdb"},
      // Another machine's drive or share: the file name in the data folder, then in
      // the program folder; when in neither, where it is expected in the data folder.
      {"C:\\Datos\\EMPRESA1.MDB", "bin/DATADIR/Empresa1.mdb"},
      {"c:/Datos/Empresa1.mdb", "bin/DATADIR/Empresa1.mdb"},
      {"C:Empresa1.mdb", "bin/DATADIR/Empresa1.mdb"},
      {"\\\\servidor\\datos\\red.mdb", "bin/Red.MDB"},
      {"C:\\Datos\\Falta.MDB", "bin/DATADIR/Falta.MDB"},
      // Missing files keep the path as stored.
      {"../otra/Nada.MDB", "otra/Nada.MDB"},
      {".\\DATADIR\\Nada.MDB", "bin/DATADIR/Nada.MDB"},
      {"", ""},
  };
  TStoredPaths paths(In("bin"), In("bin/DATADIR"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const QString expected = *c.found ? In(c.found) : QString();
    EXPECT_EQ(paths.Resolve(QString::fromUtf8(c.stored)), expected);
  }
  // An absolute path of this machine stays as it is when it exists.
  EXPECT_EQ(paths.Resolve(In("bin/Red.MDB")), In("bin/Red.MDB"));
  EXPECT_EQ(paths.Resolve(In("BIN/red.mdb")), In("bin/Red.MDB"));
}

TEST_F(StoredPathTest, AFileAddedAfterAListingIsFoundByTheNextReader) {
  TStoredPaths first(In("bin"), In("bin/DATADIR"));
  EXPECT_EQ(first.Resolve(QStringLiteral("./DATADIR/NUEVA.MDB")), In("bin/DATADIR/NUEVA.MDB"));
  QFile f(In("bin/DATADIR/Nueva.mdb"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  TStoredPaths second(In("bin"), In("bin/DATADIR"));
  EXPECT_EQ(second.Resolve(QStringLiteral("./DATADIR/NUEVA.MDB")), In("bin/DATADIR/Nueva.mdb"));
}

}  // namespace
