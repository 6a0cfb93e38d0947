// Adding files and extracting entries: round trips, the target of each entry, and an
// extraction that never loses the file it replaces nor writes outside its folder.
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "services/backup/DatabaseSnapshot.h"
#include "services/backup/TKorvaneZipLister.h"
#include "tests/support/TempDir.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing output compares unequal to
// any non-empty expected content instead of failing here.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so paths such as data/sub/big.mdb need no setup. ASSERT_TRUE
// inside a void helper ends only this helper, not the calling test.
void Write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray Sample(int size) {
  QByteArray bytes;
  // Each byte is (i*7919) mod 251, so values run from 0 to 250; for i=1 that is 138. The product
  // stays below the int limit up to about 271000 bytes, which covers the 200000 used here.
  for (int i = 0; i < size; ++i) bytes.append(static_cast<char>((i * 7919) % 251));
  return bytes;
}

// Each instance owns a fresh temporary folder. data and out are only paths inside it and are not
// created here.
struct Folders {
  TempDir dir;
  QString data = dir.File(QStringLiteral("data"));
  QString out = dir.File(QStringLiteral("out"));
  // Maps group 2 to the data folder, which is the group given to every file these tests add.
  TGrupsDest Groups() const {
    TGrupsDest groups;
    groups.Set(2, data);
    return groups;
  }
};

TEST(ZipExtract, FilesRoundTripThroughTheImageIntoTheirGroupFolder) {
  Folders f;
  Write(f.data + QStringLiteral("/sub/big.mdb"), Sample(200000));
  Write(f.data + QStringLiteral("/empty.mdb"), QByteArray());
  TKorvaneZipLister archive;
  archive.SetGroups(f.Groups());
  std::vector<qint64> progress;
  // Records the position of every progress report so the first and last positions can be checked.
  archive.OnProgress = [&progress](TKorvaneZipLister&, const QString&, qint64, qint64 position) {
    progress.push_back(position);
  };
  ASSERT_TRUE(archive.AddFile(f.data + QStringLiteral("/sub/big.mdb"), QStringLiteral("Grande"), 2, 2));
  ASSERT_TRUE(archive.AddFile(f.data + QStringLiteral("/empty.mdb"), QStringLiteral("Vacía"), 2, 2));
  // The first report comes at position 0, and the last one, from the empty file added second, is
  // also 0.
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 0);  // the empty file
  // The stored name is relative to the group folder and uses backslashes.
  EXPECT_EQ(archive.GetInfo(0).name, QStringLiteral("sub\\big.mdb"));
  EXPECT_EQ(archive.GetInfo(1).compressedSize, 8);  // an empty zlib stream, never 0

  // The reader maps group 2 to out instead, so the same names land in another folder: the group,
  // not the original path, decides where each entry goes.
  TGrupsDest restored;
  restored.Set(2, f.out);
  TKorvaneZipLister read;
  read.SetGroups(restored);
  // The image is read back from memory, with no file in between.
  read.LoadFromStream(archive.Image());
  // Extraction creates out/sub by itself, since no folder exists there beforehand.
  for (int i = 0; i < read.Count(); ++i) ASSERT_TRUE(read.ExtractToFolder(i));
  EXPECT_EQ(ReadAll(f.out + QStringLiteral("/sub/big.mdb")), Sample(200000));
  // An empty entry still yields a file, of size 0.
  EXPECT_TRUE(QFileInfo(f.out + QStringLiteral("/empty.mdb")).isFile());
  EXPECT_EQ(QFileInfo(f.out + QStringLiteral("/empty.mdb")).size(), 0);
}

TEST(ZipExtract, TheTargetOfEachKindOfName) {
  Folders f;
  TKorvaneZipLister archive;
  archive.SetGroups(f.Groups());
  // The refusal text quotes the entry's name as stored, backslashes included, through %1.
  const QString outside = QStringLiteral(
      "El archivo \"%1\" de la copia de seguridad se escribiría fuera de su carpeta: no se recupera");
  // In group 2, relative names resolve below the group folder, and names that climb out with .. or
  // are absolute in Unix or drive form are refused. In group 0, an absolute name keeps only its
  // file name inside the given folder, and is refused when no folder is given. "d\.." resolves to
  // the folder itself and is refused even with a folder.
  struct Case {
    QString name;
    int group;
    QString folder;
    QString target;  // empty: refused
  } cases[] = {
      {QStringLiteral("sub\\a.mdb"), 2, {}, f.data + QStringLiteral("/sub/a.mdb")},
      {QStringLiteral("..\\..\\x"), 2, {}, {}},
      {QStringLiteral("sub/../../x"), 2, {}, {}},
      {QStringLiteral("/etc/x"), 2, {}, {}},
      {QStringLiteral("C:\\x"), 2, {}, {}},
      {QStringLiteral("/srv/datos/b.mdb"), 0, f.out, f.out + QStringLiteral("/b.mdb")},
      {QStringLiteral("C:\\DATOS\\c.mdb"), 0, f.out, f.out + QStringLiteral("/c.mdb")},
      {QStringLiteral("/etc/y"), 0, {}, {}},
      {QStringLiteral("D:\\y"), 0, {}, {}},
      {QStringLiteral("d\\.."), 0, f.out, {}},
  };
  // Each entry has no data and size 1. Only its name and group matter for TargetOf, and group 0
  // entries get their folder from the call rather than from the group table.
  for (const Case& c : cases) archive.AddEntry({c.name, {}, 0, 1, 0x20, {}, c.group});
  for (int i = 0; i < archive.Count(); ++i) {
    const Case& c = cases[i];
    // TargetOf either returns the target or throws for a refused name. The catch then checks that
    // the case expects a refusal and that the message quotes the name.
    try {
      EXPECT_EQ(archive.TargetOf(i, c.folder), c.target) << c.name.toStdString();
    } catch (const EKorvaneZip& e) {
      EXPECT_TRUE(c.target.isEmpty()) << c.name.toStdString();
      EXPECT_EQ(e.Message(), outside.arg(c.name));
    }
    // Extraction is refused with the same exception type for every name TargetOf refuses.
    if (c.target.isEmpty()) {
      EXPECT_THROW(archive.ExtractToFolder(i, c.folder), EKorvaneZip);
    }
  }
  // A name no file of this system can have (Qt would only say "Broken filename").
  archive.AddEntry({QStringLiteral("sub\\a") + QChar(0) + QStringLiteral("\n.mdb"), {}, 0, 1, 0x20, {}, 2});
  try {
    archive.ExtractToFolder(archive.Count() - 1, f.out);
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("El nombre del archivo \"sub\\a??.mdb\" de la copia de seguridad no es "
                             "válido (tiene caracteres de control): no se recupera"));
  }
  // out was never created here, so its absence shows that none of the refused extractions made a
  // folder, including those given f.out.
  EXPECT_FALSE(QDir(f.out).exists());  // nothing written
}

TEST(ZipExtract, AFailedExtractionLeavesTheOldFileWhole) {
  Folders f;
  const QString target = f.out + QStringLiteral("/a.mdb");
  Write(target, "old contents");
  TKorvaneZipLister archive;
  // The data begins like a zlib stream, but the rest cannot be inflated and the stated size of
  // 1000 is never reached, so extraction fails while decoding.
  archive.AddEntry({QStringLiteral("a.mdb"), {}, 0, 1000, 0x20, QByteArray("\x78\x9c garbage", 10), 0});
  bool asked = false;
  // Answers yes to replacing the existing file and records that the question was asked.
  archive.OnSobrescribir = [&asked](TKorvaneZipLister&, int, bool& overwrite) { asked = overwrite = true; };
  try {
    archive.ExtractToFolder(0, f.out);
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Los datos del archivo \"a.mdb\" de la copia de seguridad están dañados"));
  }
  // The overwrite question came before the data failed, so the old file was already due to be
  // replaced when the error happened.
  EXPECT_TRUE(asked);
  // The old content is intact, and the next line shows that the folder holds no other file: the
  // failed extraction left neither a partial target nor any working file behind.
  EXPECT_EQ(ReadAll(target), QByteArray("old contents"));
  EXPECT_EQ(QDir(f.out).entryList(QDir::Files), QStringList{QStringLiteral("a.mdb")});
}

TEST(ZipExtract, TheEventsDecideTheTargetTheFolderAndTheOverwrite) {
  Folders f;
  TKorvaneZipLister archive;
  // The data is the 8-byte empty zlib stream with size 0, so extraction succeeds whenever it gets
  // as far as writing.
  archive.AddEntry({QStringLiteral("a.mdb"), {}, 0, 0, 0x20, QByteArray::fromHex("789c030000000001"), 0});
  const QString renamed = f.out + QStringLiteral("/new/b.mdb");
  // Redirects the target to a file in a new subfolder, so the extraction also needs that folder
  // created.
  archive.OnNombreDestino = [&renamed](TKorvaneZipLister&, int, QString& target) { target = renamed; };
  archive.OnCrearCarpeta = [](TKorvaneZipLister&, int, bool& create) { create = false; };
  // Refusing to create the folder makes extraction return false rather than throw.
  EXPECT_FALSE(archive.ExtractToFolder(0, f.out));
  // With no handler, the folder is created.
  archive.OnCrearCarpeta = {};
  EXPECT_TRUE(archive.ExtractToFolder(0, f.out));
  EXPECT_TRUE(QFileInfo::exists(renamed));
  // Refusing to overwrite the file just written makes Extract, which takes a full target path,
  // return false.
  archive.OnSobrescribir = [](TKorvaneZipLister&, int, bool& overwrite) { overwrite = false; };
  EXPECT_FALSE(archive.Extract(0, renamed));
}

TEST(ZipExtract, AnUnreadableFileIsRetriedSkippedOrRaised) {
  Folders f;
  const QString path = f.data + QStringLiteral("/locked.mdb");
  Write(path, "x");
  // Clearing all permissions makes the file unreadable to an ordinary user. A user who can still
  // read it causes the test to be skipped.
  QFile::setPermissions(path, QFileDevice::Permissions());
  if (QFile(path).open(QIODevice::ReadOnly)) GTEST_SKIP() << "running as a user who reads any file";
  TKorvaneZipLister archive;
  QStringList texts;
  // The first failure is answered Retry and the second Ignore, so the open is tried twice and the
  // file is then left out.
  archive.OnOpenError = [&](const QString& text) {
    texts << text;
    if (texts.size() == 1) return TZipOpenAnswer::Retry;
    return TZipOpenAnswer::Ignore;
  };
  // Ignore makes AddFile return false instead of throwing, and the entry count stays at 0.
  EXPECT_FALSE(archive.AddFile(path, {}, 0, 2, f.data));
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("ERROR :\n\r")));
  EXPECT_EQ(archive.Count(), 0);
  // Without a handler, an open failure is raised as EFileError, unlike the EKorvaneZip that the
  // other refusals throw.
  archive.OnOpenError = {};
  EXPECT_THROW(archive.AddFile(path, {}, 0, 2, f.data), EFileError);
}

TEST(ZipExtract, AFileOf2GiBIsRefusedAndAMissingOneNamed) {
  Folders f;
  const QString path = f.data + QStringLiteral("/huge.mdb");
  Write(path, {});
  // 1<<31 is 2147483648 bytes, one more than the largest qint32, which is the smallest size
  // refused.
  ASSERT_TRUE(QFile::resize(path, qint64(1) << 31));  // sparse
  TKorvaneZipLister archive;
  try {
    archive.AddFile(path, {}, 0, 2, f.data);
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("El archivo %1 ocupa 2 GB o más: no cabe en una copia de seguridad").arg(path));
  }
  // The missing-file message gives the full path after a line break.
  try {
    archive.AddFile(f.data + QStringLiteral("/no.mdb"), {}, 0, 2, f.data);
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("No se encuentra el archivo:\n") + f.data + QStringLiteral("/no.mdb"));
  }
}

TEST(ZipExtract, ASnapshotOfAnOpenDatabaseHoldsItsCommittedRows) {
  Folders f;
  QDir().mkpath(f.data);
  const QString path = f.data + QStringLiteral("/empresa.mdb");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
  // In WAL mode, committed rows can sit in a separate log while the connection is open, so the
  // main file alone may not contain row 42.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES (42);", nullptr, nullptr,
               nullptr);
  // The open transaction holds row 7 uncommitted while the snapshot is taken, and the snapshot
  // must contain 42 alone.
  sqlite3_exec(db, "BEGIN; INSERT INTO t VALUES (7);", nullptr, nullptr, nullptr);  // not committed
  {
    // The snapshot is taken while the writing connection still holds its transaction. The block
    // scope ends the snapshot before the rollback.
    TDatabaseSnapshot snapshot(path);
    sqlite3* copy = nullptr;
    ASSERT_EQ(sqlite3_open(snapshot.Path().toUtf8().constData(), &copy), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(copy, "SELECT group_concat(x) FROM t", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "42");
    sqlite3_finalize(statement);
    sqlite3_close(copy);
    // The copy at Path() keeps the original database's file name.
    EXPECT_EQ(QFileInfo(snapshot.Path()).fileName(), QStringLiteral("empresa.mdb"));
  }
  sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // A missing database is refused at construction with EKorvaneZip.
  EXPECT_THROW(TDatabaseSnapshot(f.data + QStringLiteral("/no.mdb")), EKorvaneZip);
}

}  // namespace
