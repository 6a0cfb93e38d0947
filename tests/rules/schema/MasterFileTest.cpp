/*
 * Checks the master database files: the masters of the Full and Lite editions produced by the
 * build, and WriteMasterFile replacing a stale file, creating missing folders and leaving nothing
 * behind when it throws. ExpectMaster is the shared check. It requires the file to exist without a
 * ".tmp" companion and to open read-only. Its schema must match the fixture, it must hold one
 * TZULVersionInfo row matching the edition's DatabaseVersion, and it must contain no students.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/rules/schema/SchemaFixture.h"
#include "tests/support/NativeHandle.h"
#include "tests/support/TempDir.h"

namespace {

void ExpectMaster(const QString& path, const DatabaseVersion& version) {
  SCOPED_TRACE(path.toStdString());
  ASSERT_TRUE(QFileInfo::exists(path));
  // A ".tmp" file beside the master must not remain once writing has finished.
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
  TDataBaseZUL db;
  // The file is opened read-only, so the checks cannot change the master they inspect.
  db.Open(path, TOpenMode::ReadOnly);
  ExpectFixtureSchema(NativeHandle(db));
  // Exactly one version row is required, so each of the scalar queries below reads that same row.
  EXPECT_EQ(Scalar(NativeHandle(db), QStringLiteral("SELECT count(*) FROM TZULVersionInfo")).toInt(), 1);
  EXPECT_EQ(
      Scalar(NativeHandle(db), QStringLiteral("SELECT NombreAplicacion FROM TZULVersionInfo")).toString(),
      version.appName);
  EXPECT_EQ(Scalar(NativeHandle(db), QStringLiteral("SELECT NumeroVersion FROM TZULVersionInfo")).toInt(),
            version.version);
  EXPECT_EQ(Scalar(NativeHandle(db), QStringLiteral("SELECT MasterFileName FROM TZULVersionInfo")).toString(),
            version.masterBaseName);
  // Empty: a new company starts without data.
  EXPECT_EQ(Scalar(NativeHandle(db), QStringLiteral("SELECT count(*) FROM T01Alumnos")).toInt(), 0);
}

}  // namespace

TEST(MasterFile, BuildWritesTheMastersOfBothEditions) {
  // These masters are the ones already written into the binaries' MastersMDB folder, not ones made
  // by this test.
  const QString folder = BinDir() + QStringLiteral("/MastersMDB/");
  ExpectMaster(folder + DatabaseVersion::Full().MasterFileName(), DatabaseVersion::Full());
  ExpectMaster(folder + DatabaseVersion::Lite().MasterFileName(), DatabaseVersion::Lite());
  EXPECT_EQ(DatabaseVersion::Lite().MasterFileName(), QStringLiteral("ZULLumaLiteV4.MMDB"));
}

TEST(MasterFile, ReplacesAnExistingFileAndCreatesTheFolder) {
  TempDir dir;
  const QString path = dir.File(QStringLiteral("masters/ZULLumaExtV4.MMDB"));
  ASSERT_TRUE(QDir().mkpath(dir.File(QStringLiteral("masters"))));
  // A plain file that is not a database sits at the target path and must be fully replaced.
  QFile stale(path);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("not a database");
  stale.close();
  WriteMasterFile(path);
  ExpectMaster(path, DatabaseVersion::Full());

  // Neither "nueva" nor "carpeta" exists, so WriteMasterFile has to create both folders.
  const QString fresh = dir.File(QStringLiteral("nueva/carpeta/ZULLumaExtV4.MMDB"));
  WriteMasterFile(fresh);
  ExpectMaster(fresh, DatabaseVersion::Full());
}

TEST(MasterFile, FailureLeavesNoFile) {
  TempDir dir;
  // A plain file where the folder should be: nothing can be written below it.
  QFile blocker(dir.File(QStringLiteral("bloqueo")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString path = dir.File(QStringLiteral("bloqueo/ZULLumaExtV4.MMDB"));
  EXPECT_THROW(WriteMasterFile(path), EFileError);
  // After the throw, only the blocking file remains in the folder, so a failed write leaves no
  // partial output.
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("bloqueo")});
}
