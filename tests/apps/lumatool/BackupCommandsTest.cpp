// lumatool backup: archives split into parts and joined back, the listing, an
// extraction that stays inside its folder and never writes through a link, a restore
// into a program's database list, inputs that cannot be archived, errors that stop
// with their reason, full disks, and damaged archives reported in Spanish.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "schema/MasterDatabase.h"
#include "services/backup/TKorvaneZipLister.h"
#include "services/backup/TKorvaneZipSaver.h"
#include "services/backup/ZipDeflate.h"
#include "tests/apps/lumatool/ToolRunner.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

namespace {

// A missing or unreadable file gives empty bytes, so a comparison with an empty QByteArray cannot
// tell the two cases apart.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes that do not compress, so that the archive needs several parts.
QByteArray Note(int size = 20000) {
  QByteArray bytes;
  // The fixed seed makes every call return the same bytes, which the extraction checks rely on
  // when they compare a file with Note().
  quint32 state = 12345;
  for (int i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    // Only the top byte of each 32-bit step is kept.
    bytes.append(static_cast<char>(state >> 24));
  }
  return bytes;
}

// A database copied through SQLite's backup differs from its original only in the
// counters of its 100-byte header.
QByteArray Pages(const QString& path) { return ReadAll(path).mid(100); }

void Write(const QString& path, const QByteArray& bytes) {
  // Parent folders are made first. If the ASSERT below fails, it returns from this helper only,
  // and the calling test goes on.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

TArxiuComprimit Entry(const QString& name, const QByteArray& contents, int group = 2) {
  // The name, the declared uncompressed size and the compressed body come from the arguments. The
  // other fields are fixed, and the group defaults to 2.
  return {name, {}, 0, static_cast<qint32>(contents.size()), 0x20, ZipDeflate::Compress(contents, 2), group};
}

// Writes an archive of the test's own making as one part file.
void Save(TKorvaneZipLister& archive, const QString& path) {
  TKorvaneZipSaver saver(archive);
  // Reports 1 << 30 bytes free for any folder, so the saver's space check never stops an archive
  // built by a test.
  saver.Answers.FreeSpace = [](const QString&) { return qint64(1) << 30; };
  // The folder and the file name are split out of the one path.
  ASSERT_TRUE(saver.SaveVolumes(QFileInfo(path).absolutePath(), QFileInfo(path).fileName()));
}

QStringList Names(const QString& folder) {
  // Hidden and system entries are included and . and .. are left out, so any stray file, link or
  // folder shows up. The names come sorted.
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                QDir::Name);
}

class BackupCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    company = dir.File(QStringLiteral("src/empresa.mdb"));
    QDir().mkpath(dir.File(QStringLiteral("src")));
    // Writes the company database and a note of 20000 bytes that do not compress, both in src.
    WriteMasterFile(company);
    QFile note(dir.File(QStringLiteral("src/nota.txt")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write(Note());
  }
  // Archives the company database and the note with the given part size and with a description
  // that the listing is checked for.
  ToolResult Create(const QString& size) {
    return RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), archive, company,
                        dir.File(QStringLiteral("src/nota.txt")), QStringLiteral("--part-size"), size,
                        QStringLiteral("--description"), QStringLiteral("Copia de junio")});
  }
  TempDir dir;
  QString company;
  // Declared after dir, so the temporary folder exists when the name is made.
  QString archive = dir.File(QStringLiteral("copia.XrZ"));
};

TEST_F(BackupCommandsTest, PartsAreWrittenListedAndExtractedByteIdentical) {
  const ToolResult created = Create(QStringLiteral("8192"));
  ASSERT_EQ(created.status, 0) << qPrintable(created.err);
  // The tool prints one path per part it writes.
  const QStringList parts = created.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // 20000 bytes that do not compress cannot fit in one part of 8192 bytes.
  ASSERT_GE(parts.size(), 2);
  EXPECT_EQ(parts[0], archive);
  // The first part has the archive's own name, and the next adds "1".
  EXPECT_EQ(parts[1], archive + QStringLiteral("1"));
  for (const QString& part : parts) EXPECT_LE(QFileInfo(part).size(), 8192);

  // The listing is read starting from the last part.
  const ToolResult listed = RunLumatool({QStringLiteral("backup"), QStringLiteral("list"), parts.last()});
  ASSERT_EQ(listed.status, 0) << qPrintable(listed.err);
  const QStringList lines = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Four heading lines, then one line per entry: six lines in all for the two files.
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[1], QStringLiteral("Descripción: Copia de junio"));
  EXPECT_EQ(lines[2], QStringLiteral("Aplicación: ZUL Lumaresca EXT"));
  EXPECT_EQ(lines[3], QStringLiteral("Versión: 4"));
  // Tab-separated name, 0 and the original size.
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("empresa.mdb\t0\t%1\t").arg(QFileInfo(company).size())));
  EXPECT_TRUE(lines[5].startsWith(QStringLiteral("nota.txt\t0\t20000\t")));

  const QString out = dir.File(QStringLiteral("out"));
  const ToolResult extracted =
      RunLumatool({QStringLiteral("backup"), QStringLiteral("extract"), archive, out});
  ASSERT_EQ(extracted.status, 0) << qPrintable(extracted.err);
  // Compared without the header, which the copy changes.
  EXPECT_EQ(Pages(out + QStringLiteral("/empresa.mdb")), Pages(company));
  EXPECT_EQ(ReadAll(out + QStringLiteral("/nota.txt")), Note());
}

TEST_F(BackupCommandsTest, ARestoredDatabaseIsANewFileAndANewEntryOfTheList) {
  ASSERT_EQ(Create(QStringLiteral("0")).status, 0);
  const QString program = dir.File(QStringLiteral("programa"));
  QDir().mkpath(program);
  const ToolResult restored = RunLumatool({QStringLiteral("backup"), QStringLiteral("restore"), archive,
                                           QStringLiteral("--program"), program, QStringLiteral("--yes")});
  ASSERT_EQ(restored.status, 0) << qPrintable(restored.err);
  EXPECT_TRUE(restored.out.contains(QStringLiteral("Archivos Recuperados: 2 de 2")));
  // The database is restored under the program's own file name rather than as empresa.mdb, and the
  // INI records where it came from.
  EXPECT_EQ(Pages(program + QStringLiteral("/DATADIR/ZULLumarescaExtV4E1.MDB")), Pages(company));
  const QString ini = QString::fromUtf8(ReadAll(program + QStringLiteral("/ZULLumaresca2014EXT.INI")));
  EXPECT_TRUE(ini.contains(QStringLiteral("Nombre=Restaurado el "))) << qPrintable(ini);
  EXPECT_TRUE(ini.contains(QStringLiteral(" -> empresa.mdb")));
  EXPECT_EQ(ReadAll(program + QStringLiteral("/DATADIR/nota.txt")), Note());  // a file without a group
}

TEST_F(BackupCommandsTest, HostileAndDamagedArchivesAreRefusedInSpanish) {
  TKorvaneZipLister hostile;
  // A name that climbs two folders using backslashes, with a fixed compressed body.
  hostile.AddEntry({QStringLiteral("..\\..\\x"), {}, 0, 0, 0x20, QByteArray::fromHex("789c030000000001"), 2});
  TKorvaneZipSaver saver(hostile);
  saver.Answers.FreeSpace = [](const QString&) { return qint64(1) << 20; };
  ASSERT_TRUE(saver.SaveVolumes(dir.Path(), QStringLiteral("mala.XrZ")));
  const QString out = dir.File(QStringLiteral("out"));
  const ToolResult refused = RunLumatool(
      {QStringLiteral("backup"), QStringLiteral("extract"), dir.File(QStringLiteral("mala.XrZ")), out});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("se escribiría fuera de su carpeta")))
      << qPrintable(refused.err);
  // Nothing appears in the test folder under the climbing name.
  EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("x"))));

  ASSERT_EQ(Create(QStringLiteral("8192")).status, 0);
  // The second part is cut to 100 bytes, so reading the archive from its first part fails.
  ASSERT_TRUE(QFile::resize(archive + QStringLiteral("1"), 100));
  const ToolResult damaged = RunLumatool({QStringLiteral("backup"), QStringLiteral("list"), archive});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_TRUE(
      damaged.err.startsWith(QStringLiteral("ERROR AL ABRIR ARCHIVO COPIA DE SEGURIDAD:\n\n") + archive))
      << qPrintable(damaged.err);

  // With no input files, the tool stops with status 2, distinct from the refusals' status 1.
  EXPECT_EQ(RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), archive}).status, 2);
}

TEST_F(BackupCommandsTest, CreateRefusesInputsItCannotArchiveSafely) {
  // A named pipe, one of the inputs that create must refuse without reading it.
  const QString fifo = dir.File(QStringLiteral("tubo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString part = archive + QStringLiteral("1");
  // A file with the name of the archive's second part, so writing the archive would overwrite it.
  Write(part, "una nota que se llama como una parte");
  const QByteArray school = ReadAll(company);
  const QString notRegular = QStringLiteral(
      "no es un archivo normal (es una carpeta, una tubería, un dispositivo o un enlace roto): no se guarda "
      "en "
      "una copia de seguridad");
  struct Case {
    QString archive;
    QStringList inputs;
    QString error;
  } cases[] = {
      {archive, {fifo}, QStringLiteral("«%1» ").arg(fifo) + notRegular},  // a pipe would block for ever
      {archive,
       {dir.File(QStringLiteral("src"))},
       QStringLiteral("«%1» ").arg(dir.File(QStringLiteral("src"))) + notRegular},
      {archive,
       {dir.File(QStringLiteral("no.txt"))},
       QStringLiteral("No se encuentra el archivo:\n") + dir.File(QStringLiteral("no.txt"))},
      {company,
       {company},
       QStringLiteral("La copia de seguridad «%1» ocuparía el lugar de «%1», que es uno de los archivos que "
                      "guarda: elija otro nombre para la copia")
           .arg(company)},
      {archive,
       {company, part},
       QStringLiteral("La copia de seguridad «%1» ocuparía el lugar de «%2», que es uno de los archivos que "
                      "guarda: elija otro nombre para la copia")
           .arg(archive, part)},
  };
  // Each refusal must create no archive and leave both the company file and the part-named file
  // untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.toStdString());
    const ToolResult refused =
        RunLumatool(QStringList{QStringLiteral("backup"), QStringLiteral("create"), c.archive} + c.inputs +
                    QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(refused.status, 1);
    // Compared after trimming, so only the message itself counts.
    EXPECT_EQ(refused.err.trimmed(), c.error);
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(ReadAll(company), school);
    EXPECT_EQ(ReadAll(part), QByteArray("una nota que se llama como una parte"));
  }
}

TEST_F(BackupCommandsTest, AListOfAHundredThousandEntriesTakesSeconds) {
  TKorvaneZipLister big;
  // 100000 entries, each with an empty compressed body.
  for (int i = 0; i < 100000; ++i)
    big.AddEntry(
        {QStringLiteral("f%1.txt").arg(i), {}, 0, 0, 0x20, QByteArray::fromHex("789c030000000001"), 0});
  Save(big, archive);
  QElapsedTimer clock;
  clock.start();
  const ToolResult listed = RunLumatool({QStringLiteral("backup"), QStringLiteral("list"), archive});
  const qint64 elapsed = clock.elapsed();
  ASSERT_EQ(listed.status, 0) << qPrintable(listed.err);
  // 100000 entry lines plus the four heading lines give 100004 newlines.
  EXPECT_EQ(listed.out.count(QLatin1Char('\n')), 100004);
  EXPECT_LT(elapsed, 20000);  // 117 s when each entry was compared with all the others
}

TEST_F(BackupCommandsTest, ExtractNeverWritesThroughALink) {
  // Two entries, one of them in a sub-folder; these are the places where the links below sit.
  TKorvaneZipLister links;
  links.AddEntry(Entry(QStringLiteral("a.txt"), "de la copia"));
  links.AddEntry(Entry(QStringLiteral("sub\\b.txt"), "de la copia"));
  Save(links, archive);
  const QString outside = dir.File(QStringLiteral("fuera"));
  QDir().mkpath(outside);
  const QString victim = outside + QStringLiteral("/victima.txt");
  Write(victim, "intacto");
  // Each folder holds links where the entries go; nothing outside it may change.
  struct Case {
    const char* what;
    QString link;  // in the folder
    QString to;
    QString answer;
    int status;
    QString said;  // in the error output
  } cases[] = {
      {"a dangling link, answered No",
       QStringLiteral("a.txt"),
       outside + QStringLiteral("/nuevo.txt"),
       QStringLiteral("--no"),
       0,
       {}},
      {"a link to an outside file, unanswered",
       QStringLiteral("a.txt"),
       victim,
       {},
       1,
       QStringLiteral("hay un enlace simbólico a «%1»").arg(victim)},
      {"a link to an outside file, answered Yes",
       QStringLiteral("a.txt"),
       victim,
       QStringLiteral("--yes"),
       0,
       {}},
      {"a linked sub-folder", QStringLiteral("sub"), outside, QStringLiteral("--yes"), 1,
       QStringLiteral("es un enlace simbólico y la copia no escribe a través de enlaces")},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case, out1 to out4, so one case's link cannot affect the next.
    const QString out = dir.File(QStringLiteral("out%1").arg(++round));
    QDir().mkpath(out);
    // On Unix, QFile::link makes a symbolic link at the entry's place, pointing outside the
    // folder.
    ASSERT_TRUE(QFile::link(c.to, out + QLatin1Char('/') + c.link));
    QStringList args = {QStringLiteral("backup"), QStringLiteral("extract"), archive, out};
    // With no answer, the tool must decide alone; the unanswered case is refused.
    if (!c.answer.isEmpty()) args << c.answer;
    const ToolResult run = RunLumatool(args);
    EXPECT_EQ(run.status, c.status) << qPrintable(run.err);
    EXPECT_TRUE(run.err.contains(c.said)) << qPrintable(run.err);
    // After every case, the outside folder holds only the victim, unchanged; a dangling link
    // answered No must not have created its target.
    EXPECT_EQ(Names(outside), QStringList{QStringLiteral("victima.txt")});
    EXPECT_EQ(ReadAll(victim), QByteArray("intacto"));
    // Only a Yes answer that succeeded writes the entry, as a regular file in place of the link.
    if (c.answer == QLatin1String("--yes") && c.status == 0) {
      EXPECT_FALSE(QFileInfo(out + QStringLiteral("/a.txt")).isSymLink());  // the link itself was replaced
      EXPECT_EQ(ReadAll(out + QStringLiteral("/a.txt")), QByteArray("de la copia"));
    }
  }
}

TEST_F(BackupCommandsTest, ARestoreOrExtractionThatCannotWriteStopsWithTheReason) {
  TKorvaneZipLister plain;
  plain.AddEntry(Entry(QStringLiteral("sub\\b.txt"), "de la copia"));
  Save(plain, archive);
  const QString other = dir.File(QStringLiteral("otra.XrZ"));
  const QString notCompany = dir.File(QStringLiteral("otra.db"));
  {
    // An SQLite file of another program.
    sqlite3* db = nullptr;
    // A plain SQLite database with a single table, lacking the company table that the restore
    // looks for.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(notCompany).constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    TKorvaneZipLister database;
    database.AddEntry(Entry(QStringLiteral("otra.db"), ReadAll(notCompany)));
    Save(database, other);
  }
  const QString program = dir.File(QStringLiteral("programa"));
  QDir().mkpath(program);
  // A file where the program's DATADIR folder would go, so the restore cannot create that folder.
  Write(program + QStringLiteral("/DATADIR"), "un archivo donde iría la carpeta");
  const QString out = dir.File(QStringLiteral("out"));
  // A file where the extraction's sub folder would go, with the same effect.
  Write(out + QStringLiteral("/sub"), "un archivo donde iría la carpeta");
  const QString fine = dir.File(QStringLiteral("programa2"));
  QDir().mkpath(fine);
  struct Case {
    QStringList args;
    QString said;
  } cases[] = {
      {{QStringLiteral("restore"), archive, QStringLiteral("--program"), program},
       QStringLiteral(
           "No se puede crear la carpeta «%1/DATADIR/sub»: «%1/DATADIR» existe y no es una carpeta")
           .arg(program)},
      {{QStringLiteral("extract"), archive, out},
       QStringLiteral("No se puede crear la carpeta «%1/sub»: «%1/sub» existe y no es una carpeta").arg(out)},
      {{QStringLiteral("restore"), other, QStringLiteral("--program"), fine},
       QStringLiteral("La base de datos \"otra.db\" de la copia de seguridad no se restaura: no es la base "
                      "de datos de una empresa (le falta la tabla TZULVersionInfo)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said.toStdString());
    const ToolResult run =
        RunLumatool(QStringList{QStringLiteral("backup")} + c.args + QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.trimmed(), c.said);
    // A run that stops never reports any files as recovered.
    EXPECT_FALSE(run.out.contains(QStringLiteral("Archivos Recuperados")));
  }
  // The refused restore into a working program left neither a restored entry in its INI nor any
  // file in DATADIR.
  EXPECT_FALSE(ReadAll(fine + QStringLiteral("/ZULLumaresca2014EXT.INI")).contains("Restaurado"));
  EXPECT_EQ(QDir(fine + QStringLiteral("/DATADIR")).entryList(QDir::Files), QStringList());
}

TEST_F(BackupCommandsTest, ASchoolFileIsRestoredAsADatabaseWhateverItsName) {
  const QString school = dir.File(QStringLiteral("src/escuela.db"));
  // Only the name changes; the contents are still a company database.
  ASSERT_TRUE(QFile::rename(company, school));
  ASSERT_EQ(RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), archive, school}).status, 0);
  const QString program = dir.File(QStringLiteral("programa"));
  QDir().mkpath(program);
  const ToolResult restored = RunLumatool({QStringLiteral("backup"), QStringLiteral("restore"), archive,
                                           QStringLiteral("--program"), program, QStringLiteral("--yes")});
  ASSERT_EQ(restored.status, 0) << qPrintable(restored.err);
  EXPECT_EQ(Pages(program + QStringLiteral("/DATADIR/ZULLumarescaExtV4E1.MDB")), Pages(school));
  EXPECT_TRUE(ReadAll(program + QStringLiteral("/ZULLumaresca2014EXT.INI")).contains(" -> escuela.db"));
  // The school file is not also restored under its own name.
  EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("/DATADIR/escuela.db")));
}

TEST_F(BackupCommandsTest, OnAFullDiskTheBackupWritersKeepTheOldFileAndSaySo) {
  // A disk of 4 MiB; the test is skipped where such a disk cannot be made.
  TSmallDisk disk(4 * 1024 * 1024);
  LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
  // An archive on the disk, an extracted note and a restored program on it too; then
  // the disk is filled, and each writer must fail whole.
  const QString old = disk.File(QStringLiteral("copia.XrZ"));
  ASSERT_EQ(RunLumatool({QStringLiteral("backup"), QStringLiteral("create"), old,
                         dir.File(QStringLiteral("src/nota.txt"))})
                .status,
            0);
  // Written off the small disk, so it is still there to be extracted and restored once the disk is
  // full.
  ASSERT_EQ(Create(QStringLiteral("0")).status, 0);  // the larger archive, off the disk
  const QString out = disk.File(QStringLiteral("out"));
  ASSERT_EQ(RunLumatool({QStringLiteral("backup"), QStringLiteral("extract"), old, out}).status, 0);
  const QString program = disk.File(QStringLiteral("programa"));
  QDir().mkpath(program);
  ASSERT_EQ(RunLumatool({QStringLiteral("backup"), QStringLiteral("restore"), old,
                         QStringLiteral("--program"), program, QStringLiteral("--yes")})
                .status,
            0);
  auto snapshot = [&] {
    QMap<QString, QByteArray> files;
    // Regular files only, with their contents, in each folder the writers below touch. Comparing
    // the whole map catches any file added, lost or changed.
    for (const QString& folder : {disk.Path(), out, program, program + QStringLiteral("/DATADIR")})
      for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[folder + QLatin1Char('/') + name] = ReadAll(folder + QLatin1Char('/') + name);
    return files;
  };
  const QMap<QString, QByteArray> before = snapshot();
  const QString noise = dir.File(QStringLiteral("src/ruido.bin"));
  // 400000 bytes that do not compress, far more than the 64 KiB left, so the backup over the old
  // archive must run out of room.
  Write(noise, Note(400000));  // bytes that do not compress
  // 64 * 1024 = 65536 bytes are left free.
  disk.FillLeaving(64 * 1024);
  struct Case {
    const char* what;
    QStringList args;
  } cases[] = {
      {"a backup over the archive", {QStringLiteral("create"), old, company, noise}},
      {"an extraction over the note", {QStringLiteral("extract"), archive, out}},
      {"a restore into the program",
       {QStringLiteral("restore"), archive, QStringLiteral("--program"), program}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each writer runs with --yes, so no question stops it before it writes.
    const ToolResult full =
        RunLumatool(QStringList{QStringLiteral("backup")} + c.args + QStringList{QStringLiteral("--yes")});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.startsWith(QStringLiteral("No queda espacio en el disco"))) << qPrintable(full.err);
    // A failed writer leaves every file as it was, including the old archive.
    EXPECT_EQ(snapshot(), before);
  }
  disk.Free();
}

}  // namespace
