/*
 * Checks the masters files: the ones the build puts under BinDir() and the ones WriteMasterFile
 * writes. Each must exist with no ".tmp" file beside it and hold the fixture schema. It must have
 * one TZULVersionInfo row that matches its DatabaseVersion and an empty T01Alumnos, and either the
 * reference rows or none at all. Rows and ExpectReferenceRows read tables through the raw SQLite
 * handle of a TDataBaseZUL. The tests also cover replacing a stale file, creating missing folders,
 * leaving no file after a failed write, and repeated MasterRows::Write calls adding only missing
 * rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/zul/TDataBaseZUL.h"
#include "schema/MasterDatabase.h"
#include "schema/MasterRows.h"
#include "tests/schema/SchemaFixture.h"
#include "tests/support/NativeHandle.h"
#include "tests/support/TempDir.h"

namespace {

// The reference rows as one text per table, in key order.
QString Rows(TDataBaseZUL& db, const char* sql) {
  // Each row's columns are joined by '/' and the rows by a space. For example, the series row A,
  // 1, 1 gives "A/1/1", and two method rows give "DB/1 EF/0".
  QStringList rows;
  sqlite3_stmt* statement = nullptr;
  // The length -1 lets SQLite read the SQL up to its terminating zero.
  sqlite3_prepare_v2(NativeHandle(db), sql, -1, &statement, nullptr);
  // A table without rows leaves the list empty, so the result is an empty string; the
  // non-reference branch of ExpectMaster relies on this.
  while (sqlite3_step(statement) == SQLITE_ROW) {
    QStringList values;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
      values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
    rows << values.join(QLatin1Char('/'));
  }
  sqlite3_finalize(statement);
  return rows.join(QLatin1Char(' '));
}

// The VAT rates are ordered so the text is stable, and a stored 21 reads back as "21.0"
// floating-point text.
const char* const kVat = "SELECT TPCIvaT22 FROM T22TiposIva ORDER BY TPCIvaT22";
// There is no ORDER BY because the expected text holds a single series row.
const char* const kSeries = "SELECT SerieT18, NSiguienteFacturaT18, ActivaT18 FROM T18Series";
// ORDER BY 1 sorts by the first selected column, the payment method code.
const char* const kMethods = "SELECT CodFormaCobroT17, UsaNorma19T17 FROM T17FormasCobro ORDER BY 1";

void ExpectReferenceRows(TDataBaseZUL& db) {
  EXPECT_EQ(Rows(db, kVat), QStringLiteral("0.0 4.0 10.0 21.0"));
  EXPECT_EQ(Rows(db, kSeries), QStringLiteral("A/1/1"));
  EXPECT_EQ(Rows(db, kMethods), QStringLiteral("DB/1 EF/0"));
}

// When referenceRows is false, the VAT, series and payment-method tables must all be empty.
void ExpectMaster(const QString& path, const DatabaseVersion& version, bool referenceRows = false) {
  // Every failure below is labelled with the file path, because one test checks several files.
  SCOPED_TRACE(path.toStdString());
  // A failed ASSERT returns from this helper only, so a missing file skips the database checks.
  ASSERT_TRUE(QFileInfo::exists(path));
  // The file must stand alone: nothing named path plus ".tmp" may be left beside it.
  EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
  TDataBaseZUL db;
  // The file is opened read-only so the checks cannot change what the build wrote.
  db.Open(path, TOpenMode::ReadOnly);
  ExpectFixtureSchema(NativeHandle(db));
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
  if (referenceRows) {
    ExpectReferenceRows(db);
  } else {
    // Three empty strings concatenate to an empty string, and any row in any of the three tables
    // makes the result non-empty.
    EXPECT_EQ(Rows(db, kVat) + Rows(db, kSeries) + Rows(db, kMethods), QString());
  }
}

}  // namespace

TEST(MasterFile, BuildWritesTheMastersOfBothEditions) {
  // The build writes both editions into the MastersMDB folder beside the binaries.
  const QString folder = BinDir() + QStringLiteral("/MastersMDB/");
  // A new company can bill at once: the masters hold the VAT rates, a series and the
  // payment methods.
  ExpectMaster(folder + DatabaseVersion::Full().MasterFileName(), DatabaseVersion::Full(), true);
  ExpectMaster(folder + DatabaseVersion::Lite().MasterFileName(), DatabaseVersion::Lite(), true);
  // The Lite file name is pinned, since callers look the file up by this exact name.
  EXPECT_EQ(DatabaseVersion::Lite().MasterFileName(), QStringLiteral("ZULLumaLiteV4.MMDB"));
}

TEST(MasterFile, ReplacesAnExistingFileAndCreatesTheFolder) {
  TempDir dir;
  const QString path = dir.File(QStringLiteral("masters/ZULLumaExtV4.MMDB"));
  // The folder is made first so a stale file can be placed where the master will go.
  ASSERT_TRUE(QDir().mkpath(dir.File(QStringLiteral("masters"))));
  QFile stale(path);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  // The non-database bytes mean WriteMasterFile must replace the file rather than open it as a
  // database.
  stale.write("not a database");
  stale.close();
  WriteMasterFile(path);
  ExpectMaster(path, DatabaseVersion::Full());

  // Neither "nueva" nor "carpeta" exists yet, so WriteMasterFile must create both folder levels.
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
  // The write must fail with EFileError, not some other exception.
  EXPECT_THROW(WriteMasterFile(path), EFileError);
  // Only "bloqueo" may remain as a file in the top folder, so the failed write left no temporary
  // or partial file there.
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("bloqueo")});
}

TEST(MasterFile, ReferenceRowsAddOnlyWhatIsMissing) {
  TempDir dir;
  const QString path = dir.File(QStringLiteral("empresa.MDB"));
  WriteMasterFile(path);
  TDataBaseZUL db;
  db.Open(path);
  // A school that already has its 21 % and its own series keeps them, once each.
  db.ExecuteSQL(QStringLiteral("INSERT INTO T22TiposIva (TPCIvaT22) VALUES (21)"));
  // Series B starts at invoice 7, and ActivaT18 takes its default of 1.
  db.ExecuteSQL(QStringLiteral("INSERT INTO T18Series (SerieT18, NSiguienteFacturaT18) VALUES ('B', 7)"));
  MasterRows::Write(db);
  // The second call must change nothing, so each write adds only what is missing.
  MasterRows::Write(db);
  // 21.0 appears once: the existing rate was not inserted again.
  EXPECT_EQ(Rows(db, kVat), QStringLiteral("0.0 4.0 10.0 21.0"));
  // Series A is not added to a table that already holds a series, and B keeps its number 7.
  EXPECT_EQ(Rows(db, kSeries), QStringLiteral("B/7/1"));
  EXPECT_EQ(Rows(db, kMethods), QStringLiteral("DB/1 EF/0"));
}
