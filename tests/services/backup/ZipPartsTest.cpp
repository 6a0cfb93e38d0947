// Part files: splitting the image, joining it back, the questions and the faults the
// saver and the loader must not have.
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <functional>
#include <map>
#include <memory>

#include "services/backup/PartFiles.h"
#include "services/backup/TKorvaneZipLister.h"
#include "services/backup/TKorvaneZipLoader.h"
#include "services/backup/TKorvaneZipSaver.h"
#include "tests/support/TempDir.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing part compares as empty
// content.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder must already exist. A failed open ends only this helper through ASSERT_TRUE, not the
// calling test.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// An archive whose image is `size` bytes, give or take its header.
TKorvaneZipLister ArchiveOf(int dataSize, char fill = 'x') {
  TKorvaneZipLister archive;
  // One entry whose data is dataSize raw bytes of fill, so the image grows with dataSize, and
  // archives made with different fills differ in content.
  archive.AddEntry({QStringLiteral("a.bin"), {}, 0, dataSize, 0x20, QByteArray(dataSize, fill), 0});
  return archive;
}

// Sets the part limit, then drains the saver one volume per buffer until HasMore reports none
// left.
std::vector<QByteArray> Volumes(TKorvaneZipSaver& saver, qint64 maxSize) {
  saver.SetMaxStreamSize(maxSize);
  std::vector<QByteArray> parts;
  while (saver.HasMore()) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    saver.WriteVolume(buffer);
    parts.push_back(buffer.data());
  }
  return parts;
}

TEST(ZipParts, EachPartHasItsHeaderAndTheRestFollowsInANewPart) {
  TKorvaneZipLister archive = ArchiveOf(6000);
  const QByteArray image = archive.Image();
  // rest is how many image bytes spill into the second part. The limit is the image size minus
  // rest plus the 16-byte part header, so with rest 1 the second part is 17 bytes.
  for (const qint64 rest : {10, 1}) {
    TKorvaneZipSaver saver(archive);
    const std::vector<QByteArray> parts = Volumes(saver, image.size() - rest + 16);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].size(), 16 + rest);
    const char* header = parts[1].constData();
    // The header holds four little-endian qint32 values: the part index counted from 0, the
    // archive id, the image offset where this part's bytes begin, and the whole image size.
    EXPECT_EQ(qFromLittleEndian<qint32>(header), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 4), saver.ArchiveId());
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 8), image.size() - rest);
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 12), image.size());
    // Dropping each 16-byte header and joining what remains rebuilds the image exactly.
    EXPECT_EQ(parts[0].mid(16) + parts[1].mid(16), image);
  }
}

TEST(ZipParts, ThePartSizeIsZeroOrAtLeast4096) {
  TKorvaneZipLister archive = ArchiveOf(10);
  TKorvaneZipSaver saver(archive);
  try {
    // 100 is below the 4096 minimum, and 0 is the only smaller value accepted.
    saver.SetMaxStreamSize(100);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("100: el tamaño de una parte es 0 (sin límite) o de 4096 a 2147483647 bytes"));
  }
}

TEST(ZipParts, TheLoaderRefusesPartsOutOfOrderFromAnotherBackupOrTooShort) {
  // 20000 bytes cut at 5000 per part give at least three parts, which the skip case a[0], a[2]
  // needs.
  TKorvaneZipLister archive = ArchiveOf(20000);
  TKorvaneZipSaver one(archive), other(archive);
  // The two savers of one archive differ only in id, so b's parts match a's layout and are refused
  // by id alone.
  one.SetArchiveId(1);
  other.SetArchiveId(2);
  const std::vector<QByteArray> a = Volumes(one, 5000), b = Volumes(other, 5000);
  ASSERT_GE(a.size(), 3u);
  // A copy of the second part with its offset field at byte 8 overwritten with 123, so its data no
  // longer follows the end of the first part.
  QByteArray shifted = a[1];
  qToLittleEndian<qint32>(123, shifted.data() + 8);
  struct Case {
    std::vector<QByteArray> parts;
    const char* message;
  } cases[] = {
      {{a[0], a[2]}, "el archivo es la parte 3 de una copia y se esperaba la parte 2"},
      {{a[0], b[1]}, "la parte es de otra copia de seguridad"},
      {{a[0], shifted}, "la parte no continúa donde termina la anterior: la copia está dañada"},
      {{a[0].left(16)}, "el archivo es demasiado corto para ser una parte de una copia de seguridad"},
      {{a[1]}, "el archivo es la parte 2 de una copia y se esperaba la parte 1"},
  };
  // Each case uses a fresh loader. The bad part is always the last of its sequence, so AddVolume
  // throws before ADD_FAILURE is reached.
  for (const Case& c : cases) {
    TKorvaneZipLoader loader;
    try {
      for (const QByteArray& part : c.parts) loader.AddVolume(part);
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
  }
  TKorvaneZipLoader joined;
  for (const QByteArray& part : a) joined.AddVolume(part);
  EXPECT_FALSE(joined.NeedMore());
  // Once every part is added, NeedMore is false and the lister is built from the joined image.
  EXPECT_EQ(joined.GetLister()->GetEntry(0).data, QByteArray(20000, 'x'));
}

// SaveVolumes over a folder whose "medium" holds `free` bytes.
struct SaveRun {
  TempDir dir;
  QStringList asked;
  QStringList written;
  // Every NextPart and Overwrite question is answered yes, and its text is recorded in order.
  // FreeSpace reports the same byte count for any folder, and no Retry answer is set.
  TZipSaveAnswers Answers(qint64 free) {
    TZipSaveAnswers answers;
    answers.FreeSpace = [free](const QString&) { return free; };
    answers.NextPart = [this](const QString& text) {
      asked << text;
      return true;
    };
    answers.Overwrite = [this](const QString& text) {
      asked << text;
      return true;
    };
    return answers;
  }
  // The full path of the first part. Later parts add a number to this name, as FirstPartOf shows.
  QString First() const { return dir.File(QStringLiteral("copia.XrZ")); }
};

TEST(ZipParts, SavedPartsInOneFolderJoinBackByteIdentical) {
  SaveRun run;
  TKorvaneZipLister archive = ArchiveOf(30000);
  TKorvaneZipSaver saver(archive);
  // The saver leaves 4096 of the reported free bytes unused, so 30000 data bytes need three parts
  // and two questions.
  saver.Answers = run.Answers(10241 + 4096);  // parts of 10241 bytes
  ASSERT_TRUE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
  // The first part is never offered for deletion when the next goes to the same folder.
  EXPECT_EQ(
      run.asked,
      (QStringList{QStringLiteral("Unidad llena, retire unidad e inserte una nueva.\nCopiar la parte: 2"),
                   QStringLiteral("Unidad llena, retire unidad e inserte una nueva.\nCopiar la parte: 3")}));
  EXPECT_EQ(ReadAll(run.First()).size(), 10241);
  // Loading from the first part finds the other parts and must reproduce the exact image.
  const std::unique_ptr<TKorvaneZipLister> read = LoadArchiveFiles(run.First(), archive.Groups());
  EXPECT_EQ(read->Image(), archive.Image());
}

TEST(ZipParts, ARetryWritesTheSamePartAgainFromItsFirstByte) {
  SaveRun run;
  TKorvaneZipLister archive = ArchiveOf(30000);
  TKorvaneZipSaver saver(archive);
  saver.Answers = run.Answers(0);
  int calls = 0;
  // The second free-space query fails with -1, and every other query reports room for a 10241-byte
  // part, so only one Retry question is asked.
  saver.Answers.FreeSpace = [&calls](const QString&) -> qint64 { return ++calls == 2 ? -1 : 10241 + 4096; };
  QStringList retries;
  saver.Answers.Retry = [&retries](const QString& text) {
    retries << text;
    return true;
  };
  // Answering Retry with yes lets the save finish, and the image loads identical to the original.
  ASSERT_TRUE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
  ASSERT_EQ(retries.size(), 1);
  EXPECT_TRUE(
      retries[0].startsWith(QStringLiteral("ERROR AL REALIZAR COPIA DE SEGURIDAD\nNo se puede obtener")));
  EXPECT_TRUE(retries[0].endsWith(QStringLiteral("¿Reintentar?")));
  EXPECT_EQ(LoadArchiveFiles(run.First(), archive.Groups())->Image(), archive.Image());
}

TEST(ZipParts, AnExistingFileIsReplacedOnlyWhenThePersonSaysSo) {
  SaveRun run;
  // An existing file under the target name, with other content.
  Write(run.First(), "old");
  TKorvaneZipLister archive = ArchiveOf(10);
  TKorvaneZipSaver saver(archive);
  saver.Answers = run.Answers(1 << 20);
  saver.Answers.Overwrite = [&run](const QString& text) {
    run.asked << text;
    return false;
  };
  // A refused overwrite returns false rather than throwing.
  EXPECT_FALSE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
  EXPECT_EQ(run.asked, QStringList{QStringLiteral("El archivo copia.XrZ ya existe, sobreescribir?")});
  EXPECT_EQ(ReadAll(run.First()), QByteArray("old"));
}

TEST(ZipParts, FreeSpaceBeyondThe32BitBoundIsClampedAndAFullMediumRefused) {
  SaveRun run;
  TKorvaneZipLister archive = ArchiveOf(100);
  TKorvaneZipSaver saver(archive);
  // 8<<30 is exactly 2^33, whose low 32 bits are 0 and would read as a full medium. The save still
  // succeeds, so the value is clamped.
  saver.Answers = run.Answers(qint64(8) << 30);
  EXPECT_TRUE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("a.XrZ")));
  TKorvaneZipSaver full(archive);
  // With 10240 bytes free, the save is refused as a full medium.
  full.Answers = run.Answers(10240);
  try {
    full.SaveVolumes(run.dir.Path(), QStringLiteral("b.XrZ"));
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("La unidad está llena.\nSeleccione otro destino o cambie la unidad."));
  }
}

TEST(ZipParts, TheFirstPartIsFoundFromAnyPartAndDamageNamesTheFile) {
  SaveRun run;
  TKorvaneZipLister archive = ArchiveOf(30000);
  TKorvaneZipSaver saver(archive);
  saver.Answers = run.Answers(10241 + 4096);
  ASSERT_TRUE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
  // Any part's name, with or without its number suffix, leads back to the first part.
  EXPECT_EQ(TKorvaneZipLoader::FirstPartOf(run.First() + QStringLiteral("1")), run.First());
  EXPECT_EQ(TKorvaneZipLoader::FirstPartOf(run.First() + QStringLiteral("2")), run.First());
  EXPECT_EQ(TKorvaneZipLoader::FirstPartOf(run.First()), run.First());

  // Cutting the first part to 10 bytes leaves less than its 16-byte header, and the message names
  // that file after the heading.
  Write(run.First(), ReadAll(run.First()).left(10));
  try {
    LoadArchiveFiles(run.First(), archive.Groups());
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(
        e.Message(),
        QStringLiteral("ERROR AL ABRIR ARCHIVO COPIA DE SEGURIDAD:\n\n") + run.First() +
            QStringLiteral(": el archivo es demasiado corto para ser una parte de una copia de seguridad"));
  }
}

// Every file of a folder with its bytes.
std::map<QString, QByteArray> Files(const QString& folder) {
  std::map<QString, QByteArray> files;
  // Hidden files are included, so dot-named leftovers show up in the comparisons.
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
    files[name] = ReadAll(folder + QLatin1Char('/') + name);
  return files;
}

// The id of a process that has ended (a writer killed earlier).
qint64 DeadPid() {
  // The child runs "sleep 0" and is waited for, so the returned id is that of a process that has
  // already finished.
  QProcess process;
  process.start(QStringLiteral("sleep"), {QStringLiteral("0")});
  process.waitForStarted();
  const qint64 pid = process.processId();
  process.waitForFinished();
  return pid;
}

// Saves `archive` into `folder` as copia.XrZ in parts of 10241 bytes, every question
// answered Yes.
void SaveInParts(TKorvaneZipLister& archive, const QString& folder) {
  SaveRun run;
  TKorvaneZipSaver saver(archive);
  // 1 GiB of free space never limits the parts, so SetPartLimit alone sets their size at 10241.
  saver.Answers = run.Answers(qint64(1) << 30);
  saver.SetPartLimit(10241);
  ASSERT_TRUE(saver.SaveVolumes(folder, QStringLiteral("copia.XrZ")));
}

TEST(ZipParts, ANewArchiveTakesTheOldOnesPlaceOnlyWhenWholeAndLeavesNoPartOfIt) {
  SaveRun run;
  TKorvaneZipLister old = ArchiveOf(30000), next = ArchiveOf(20000, 'y');
  SaveInParts(old, run.dir.Path());
  // before holds the old archive's three parts. Each failing case must leave exactly these files
  // with these bytes.
  const std::map<QString, QByteArray> before = Files(run.dir.Path());
  ASSERT_EQ(before.size(), 3u);
  // The refusal text quotes the first part's path through %1.
  const QString noRoom =
      QStringLiteral(
          "No queda espacio en el disco para escribir la copia de seguridad «%1» sin borrar la "
          "anterior: libere espacio o elija otro destino; la copia anterior se conserva")
          .arg(run.First());
  struct Case {
    const char* what;
    std::function<void(TKorvaneZipSaver&)> setUp;
    QString message;  // empty: no error, the save gives up
  } cases[] = {
      {"the second part cannot be written",
       [](TKorvaneZipSaver& saver) {
         // The counter lives in a shared_ptr because the lambda is copied into the saver and
         // outlives setUp, where a reference to a local would dangle.
         auto calls = std::make_shared<int>(0);
         // The second query fails with -1, and with no Retry answer set the save raises the
         // directory error.
         saver.Answers.FreeSpace = [calls](const QString&) -> qint64 { return ++*calls == 2 ? -1 : 1 << 30; };
       },
       QStringLiteral("No se puede obtener información del directorio destino\n%1").arg(run.dir.Path())},
      {"the medium holds the new parts only without the old ones",
       [](TKorvaneZipSaver& saver) {
         // With no part limit and free space for exactly one 10241-byte part, the new archive
         // could only be written by deleting the old one first, and the save refuses that.
         saver.SetPartLimit(0);
         saver.Answers.FreeSpace = [](const QString&) { return 10241 + 4096; };
       },
       noRoom},
      {"the person keeps the old file",
       [](TKorvaneZipSaver& saver) { saver.Answers.Overwrite = [](const QString&) { return false; }; },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKorvaneZipSaver saver(next);
    saver.Answers = run.Answers(qint64(1) << 30);
    saver.SetPartLimit(10241);
    c.setUp(saver);
    try {
      // Either the save returns false, for the case with no message, or it throws the expected
      // message. Both paths then require the folder unchanged.
      EXPECT_FALSE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
      EXPECT_TRUE(c.message.isEmpty());
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    // Unchanged also means no leftover new part or note under any name, hidden ones included.
    EXPECT_EQ(Files(run.dir.Path()), before);
  }

  SaveInParts(next, run.dir.Path());
  std::map<QString, QByteArray> after = Files(run.dir.Path());
  // The new archive has two parts, so the old copia.XrZ2 was removed rather than overwritten.
  EXPECT_EQ(after.size(), 2u);  // the old third part went with the old archive
  EXPECT_EQ(LoadArchiveFiles(run.First(), next.Groups())->Image(), next.Image());
}

TEST(ZipParts, AChangeOfPartsAKillInterruptedIsCompletedOrUndone) {
  TempDir made;
  TKorvaneZipLister old = ArchiveOf(30000), next = ArchiveOf(20000, 'y');
  QDir().mkpath(made.File(QStringLiteral("old")));
  QDir().mkpath(made.File(QStringLiteral("new")));
  SaveInParts(old, made.File(QStringLiteral("old")));
  SaveInParts(next, made.File(QStringLiteral("new")));
  const std::map<QString, QByteArray> oldFiles = Files(made.File(QStringLiteral("old")));
  const std::map<QString, QByteArray> newFiles = Files(made.File(QStringLiteral("new")));
  // The id of the new archive, read from its first part's header. The note written below carries
  // it.
  const qint32 newId = PartFiles::ReadHeader(made.File(QStringLiteral("new/copia.XrZ"))).id;
  // dead names a finished process and alive names this one; they play the writer of the leftover
  // parts and the note.
  const QString dead = QString::number(DeadPid()), alive = QString::number(::getpid());
  const QString first = QStringLiteral("copia.XrZ"), second = QStringLiteral("copia.XrZ1");
  // In the cases, new parts that have not yet been renamed carry this suffix followed by the
  // writer's pid.
  const QString unfinished = QStringLiteral(".inacabado-");
  // Each state a kill can leave: the new parts beside the old archive's, under which
  // names, the writer of the note (none, one that has ended, or one still running), and
  // which archive must be there afterwards.
  struct Case {
    const char* what;
    QStringList newAs;
    QString notePid;
    bool expectNew;
  } cases[] = {
      {"parts written, the change not begun",
       {first + unfinished + dead, second + unfinished + dead},
       {},
       false},
      {"the note written, nothing renamed",
       {first + unfinished + dead, second + unfinished + dead},
       dead,
       true},
      {"the last part renamed", {first + unfinished + dead, second}, dead, true},
      {"every part renamed, the old third part left", {first, second}, dead, true},
      {"a writer still running", {first + unfinished + alive, second + unfinished + alive}, alive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Each case starts from the old archive's three parts in a fresh folder.
    for (const auto& [name, bytes] : oldFiles) Write(dir.File(name), bytes);
    for (int part = 0; part < c.newAs.size(); ++part)
      Write(dir.File(c.newAs[part]), newFiles.at(part == 0 ? first : second));
    const QString archive = dir.File(first);
    if (!c.notePid.isEmpty()) {
      // WriteNote names the note after the current process, so the rename below gives it the pid
      // the case wants.
      PartFiles::WriteNote(archive, newId, 2);
      QFile::rename(archive + QStringLiteral(".sustitucion-") + alive,
                    archive + QStringLiteral(".sustitucion-") + c.notePid);
    }
    // A copy of the folder before recovery, for the case where nothing may change.
    const std::map<QString, QByteArray> left = Files(dir.Path());
    PartFiles::Recover(archive);
    // A note whose writer is still running is left alone, together with every file.
    if (c.notePid == alive) {
      EXPECT_EQ(Files(dir.Path()), left);
      continue;
    }
    // Recovery ends with exactly one whole archive: the old one's three files when there was no
    // note, otherwise the new one's two files, with every suffixed part, the note and the old
    // third part gone.
    EXPECT_EQ(Files(dir.Path()), c.expectNew ? newFiles : oldFiles);
    // Loading then gives the image of the archive that was kept.
    EXPECT_EQ(LoadArchiveFiles(archive, old.Groups())->Image(), (c.expectNew ? next : old).Image());
  }
}

}  // namespace
