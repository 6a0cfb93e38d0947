// lumatool backup: archives split into parts and joined back, the listing, an
// extraction that stays inside its folder, a restore into a program's database list,
// and damaged archives reported in Spanish.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "App/CodiComu/backup/TKorvaneZipLister.h"
#include "App/CodiComu/backup/TKorvaneZipSaver.h"
#include "rules/schema/MasterDatabase.h"
#include "tests/App/lumatool/ToolRunner.h"
#include "tests/support/TempDir.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that do not compress, so that the archive needs several parts.
QByteArray Note() {
  QByteArray bytes;
  // A linear congruential generator with a fixed seed, so each call yields the same 20000 bytes.
  // Each byte is the top eight bits of the state.
  quint32 state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes.append(static_cast<char>(state >> 24));
  }
  return bytes;
}

// A database copied through SQLite's backup differs from its original only in the
// counters of its 100-byte header.
QByteArray Pages(const QString& path) { return ReadAll(path).mid(100); }

// SetUp writes a master database and a 20000-byte note under src. Create backs up both files into
// copia.XrZ with the given part size.
class BackupCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    company = dir.File(QStringLiteral("src/empresa.mdb"));
    QDir().mkpath(dir.File(QStringLiteral("src")));
    WriteMasterFile(company);
    QFile note(dir.File(QStringLiteral("src/nota.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(Note());
  }
  ToolResult Create(const QString& size) {
    return RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), archive, company,
                        dir.File(QStringLiteral("src/nota.txt")), QStringLiteral("--part-size"), size,
                        QStringLiteral("--description"), QStringLiteral("Copia de junio")});
  }
  TempDir dir;
  QString company;
  // Declared after `dir`, so its initializer runs once `dir` exists.
  QString archive = dir.File(QStringLiteral("copia.XrZ"));
};

TEST_F(BackupCommandsTest, PartsAreWrittenListedAndExtractedByteIdentical) {
  const ToolResult created = Create(QStringLiteral("8192"));
  ASSERT_EQ(created.status, 0) << qPrintable(created.err);
  // The tool prints one line per part written: first the plain name, then the name with suffix 1.
  const QStringList parts = created.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(parts.size(), 2);
  EXPECT_EQ(parts[0], archive);
  EXPECT_EQ(parts[1], archive + QStringLiteral("1"));
  for (const QString& part : parts) EXPECT_LE(QFileInfo(part).size(), 8192);

  // Listing from the last part works because the first part is found from any part.
  const ToolResult listed = RunLumatool({QStringLiteral("backup"), QStringLiteral("list"), parts.last()});
  ASSERT_EQ(listed.status, 0) << qPrintable(listed.err);
  const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[1], QStringLiteral("Descripción: Copia de junio"));
  EXPECT_EQ(lines[2], QStringLiteral("Aplicación: ZUL Lumaresca EXT"));
  EXPECT_EQ(lines[3], QStringLiteral("Versión: 4"));
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("empresa.mdb\t0\t%1\t").arg(QFileInfo(company).size())));
  EXPECT_TRUE(lines[5].startsWith(QStringLiteral("nota.txt\t0\t20000\t")));

  const QString out = dir.File(QStringLiteral("out"));
  // Extraction starts from the first part's name and writes each entry under `out` with its own
  // name.
  const ToolResult extracted =
      RunLumatool({QStringLiteral("backup"), QStringLiteral("extract"), archive, out});
  ASSERT_EQ(extracted.status, 0) << qPrintable(extracted.err);
  EXPECT_EQ(Pages(out + QStringLiteral("/empresa.mdb")), Pages(company));
  EXPECT_EQ(ReadAll(out + QStringLiteral("/nota.txt")), Note());
}

TEST_F(BackupCommandsTest, ARestoredDatabaseIsANewFileAndANewEntryOfTheList) {
  // A part size of 0, one of the values the saver accepts.
  ASSERT_EQ(Create(QStringLiteral("0")).status, 0);
  const QString program = dir.File(QStringLiteral("programa"));
  QDir().mkpath(program);
  // --yes answers every question of the restore with yes.
  const ToolResult restored = RunLumatool({QStringLiteral("backup"), QStringLiteral("restore"), archive,
                                           QStringLiteral("--program"), program, QStringLiteral("--yes")});
  ASSERT_EQ(restored.status, 0) << qPrintable(restored.err);
  EXPECT_TRUE(restored.out.contains(QStringLiteral("Archivos Recuperados: 2 de 2")));
  // The database lands in the program's DATADIR under a new file name, and the program's INI gains
  // an entry named after the restore and the original file.
  EXPECT_EQ(Pages(program + QStringLiteral("/DATADIR/ZULLumarescaExtV4E1.MDB")), Pages(company));
  const QString ini = QString::fromUtf8(ReadAll(program + QStringLiteral("/ZULLumaresca2014EXT.INI")));
  EXPECT_TRUE(ini.contains(QStringLiteral("Nombre=Restaurado el "))) << qPrintable(ini);
  EXPECT_TRUE(ini.contains(QStringLiteral(" -> empresa.mdb")));
  EXPECT_EQ(ReadAll(program + QStringLiteral("/DATADIR/nota.txt")), Note());  // a file without a group
}

TEST_F(BackupCommandsTest, HostileAndDamagedArchivesAreRefusedInSpanish) {
  TKorvaneZipLister hostile;
  // An entry whose name climbs two folders with backslashes. Its compressed data is given as fixed
  // bytes.
  hostile.AddEntry({QStringLiteral("..\\..\\x"), {}, 0, 0, 0x20, QByteArray::fromHex("789c030000000001"), 2});
  TKorvaneZipSaver saver(hostile);
  // Only FreeSpace is set; 1 MiB is enough room for the whole archive.
  saver.Answers.FreeSpace = [](const QString&) { return qint64(1) << 20; };
  ASSERT_TRUE(saver.SaveVolumes(dir.Path(), QStringLiteral("mala.XrZ")));
  const QString out = dir.File(QStringLiteral("out"));
  const ToolResult refused = RunLumatool(
      {QStringLiteral("backup"), QStringLiteral("extract"), dir.File(QStringLiteral("mala.XrZ")), out});
  // The extraction is refused with status 1, and the file `x` is not created in the test folder.
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("se escribiría fuera de su carpeta")))
      << qPrintable(refused.err);
  EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("x"))));

  ASSERT_EQ(Create(QStringLiteral("8192")).status, 0);
  // Cutting the second part to 100 bytes damages a multi-part archive. Listing from the first part
  // must then fail with the Spanish error naming the archive.
  ASSERT_TRUE(QFile::resize(archive + QStringLiteral("1"), 100));
  const ToolResult damaged = RunLumatool({QStringLiteral("backup"), QStringLiteral("list"), archive});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_TRUE(
      damaged.err.startsWith(QStringLiteral("ERROR AL ABRIR ARCHIVO COPIA DE SEGURIDAD:\n\n") + archive))
      << qPrintable(damaged.err);

  // A create with no files to back up is a command-line error, with status 2. Refused or damaged
  // input gives status 1.
  EXPECT_EQ(RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), archive}).status, 2);
}

}  // namespace
