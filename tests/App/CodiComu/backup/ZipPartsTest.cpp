// Part files: splitting the image, joining it back, the questions and the faults the
// saver and the loader must not have.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "App/CodiComu/backup/TKorvaneZipLister.h"
#include "App/CodiComu/backup/TKorvaneZipLoader.h"
#include "App/CodiComu/backup/TKorvaneZipSaver.h"
#include "tests/support/TempDir.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, so the size checks fail instead of throwing.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed ASSERT here leaves only this helper, not the test that called it.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// An archive whose image is `size` bytes, give or take its header.
TKorvaneZipLister ArchiveOf(int dataSize) {
  // The single entry is stored as is: its data is the raw bytes and its size equals their count.
  TKorvaneZipLister archive;
  archive.AddEntry({QStringLiteral("a.bin"), {}, 0, dataSize, 0x20, QByteArray(dataSize, 'x'), 0});
  return archive;
}

// Sets the part size and writes parts into fresh buffers until the saver reports none left. Each
// buffer becomes one element, in order.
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
  for (const qint64 rest : {10, 1}) {
    TKorvaneZipSaver saver(archive);
    // Each part carries a 16-byte header. With a maximum of image.size() - rest + 16, the first
    // part holds all but `rest` bytes of the image, and a second part of 16 + rest bytes takes the
    // remainder. For rest = 10 that second part is 26 bytes long.
    const std::vector<QByteArray> parts = Volumes(saver, image.size() - rest + 16);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].size(), 16 + rest);
    const char* header = parts[1].constData();
    // The header is read as four little-endian 32-bit integers: the part's index (1 for the second
    // part), the archive id, the offset of the part's data in the image, and the size of the whole
    // image.
    EXPECT_EQ(qFromLittleEndian<qint32>(header), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 4), saver.ArchiveId());
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 8), image.size() - rest);
    EXPECT_EQ(qFromLittleEndian<qint32>(header + 12), image.size());
    // Dropping each 16-byte header and joining the data gives back the image exactly.
    EXPECT_EQ(parts[0].mid(16) + parts[1].mid(16), image);
  }
}

TEST(ZipParts, ThePartSizeIsZeroOrAtLeast4096) {
  TKorvaneZipLister archive = ArchiveOf(10);
  TKorvaneZipSaver saver(archive);
  try {
    saver.SetMaxStreamSize(100);
    ADD_FAILURE();
  } catch (const Exception& e) {
    // The message is matched as the saver writes it, spelling included.
    EXPECT_EQ(e.Message(), QStringLiteral("100: MaxSteamSize=0 or between 4096 and 2147483647"));
  }
}

TEST(ZipParts, TheLoaderRefusesPartsOutOfOrderFromAnotherBackupOrTooShort) {
  TKorvaneZipLister archive = ArchiveOf(20000);
  TKorvaneZipSaver one(archive), other(archive);
  // Different ids make the parts of `other` belong to a different backup, even though both come
  // from the same archive.
  one.SetArchiveId(1);
  other.SetArchiveId(2);
  // 20000 bytes in parts of at most 5000 bytes, headers included, need at least three parts.
  const std::vector<QByteArray> a = Volumes(one, 5000), b = Volumes(other, 5000);
  ASSERT_GE(a.size(), 3u);
  QByteArray shifted = a[1];
  // Overwrites only the offset field, at bytes 8 to 11, so the index and the id still match a[0]'s
  // backup.
  qToLittleEndian<qint32>(123, shifted.data() + 8);
  struct Case {
    std::vector<QByteArray> parts;
    const char* message;
  } cases[] = {
      {{a[0], a[2]}, "Actual Stream (2) differs from Stream I need: 1"},
      {{a[0], b[1]}, "Streams are diferents"},
      {{a[0], shifted}, "Position differs in streams"},
      {{a[0].left(16)}, "Stream Size is invalid"},
      {{a[1]}, "Actual Stream (1) differs from Stream I need: 0"},
  };
  for (const Case& c : cases) {
    // A fresh loader for each case, so each one starts out expecting part 0.
    TKorvaneZipLoader loader;
    try {
      for (const QByteArray& part : c.parts) loader.AddVolume(part);
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
  }
  TKorvaneZipLoader joined;
  // All parts in order: the loader needs no more parts and gives back the entry's data.
  for (const QByteArray& part : a) joined.AddVolume(part);
  EXPECT_FALSE(joined.NeedMore());
  EXPECT_EQ(joined.GetLister()->GetEntry(0).data, QByteArray(20000, 'x'));
}

// SaveVolumes over a folder whose "medium" holds `free` bytes.
struct SaveRun {
  TempDir dir;
  QStringList asked;
  QStringList written;
  // FreeSpace reports `free` bytes for any path. NextPart and Overwrite record their text and
  // always answer yes. Retry is left unset here.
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
  // The first part has the plain name. The later parts add a suffix 1, 2 and so on to it, as
  // FirstPartOf and the lumatool test show.
  QString First() const { return dir.File(QStringLiteral("copia.XrZ")); }
};

TEST(ZipParts, SavedPartsInOneFolderJoinBackByteIdentical) {
  SaveRun run;
  TKorvaneZipLister archive = ArchiveOf(30000);
  TKorvaneZipSaver saver(archive);
  saver.Answers = run.Answers(10241 + 4096);  // parts of 10241 bytes
  // 30000 bytes in parts of 10241 need three parts, so the saver asks for a new medium twice,
  // numbering the parts from 1.
  ASSERT_TRUE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
  // The first part is never offered for deletion when the next goes to the same folder.
  EXPECT_EQ(
      run.asked,
      (QStringList{QStringLiteral("Unidad llena, retire unidad e inserte una nueva.\nCopiar la parte: 2"),
                   QStringLiteral("Unidad llena, retire unidad e inserte una nueva.\nCopiar la parte: 3")}));
  EXPECT_EQ(ReadAll(run.First()).size(), 10241);
  // Loading starts at the first file and finds the others itself. The result is compared with the
  // original byte for byte.
  const std::unique_ptr<TKorvaneZipLister> read = LoadArchiveFiles(run.First(), archive.Groups());
  EXPECT_EQ(read->Image(), archive.Image());
}

TEST(ZipParts, ARetryWritesTheSamePartAgainFromItsFirstByte) {
  SaveRun run;
  TKorvaneZipLister archive = ArchiveOf(30000);
  TKorvaneZipSaver saver(archive);
  saver.Answers = run.Answers(0);
  int calls = 0;
  // Only the second call reports -1. That failure should lead to exactly one Retry question, and
  // the result must still load to the same image.
  saver.Answers.FreeSpace = [&calls](const QString&) -> qint64 { return ++calls == 2 ? -1 : 10241 + 4096; };
  QStringList retries;
  saver.Answers.Retry = [&retries](const QString& text) {
    retries << text;
    return true;
  };
  ASSERT_TRUE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
  ASSERT_EQ(retries.size(), 1);
  EXPECT_TRUE(
      retries[0].startsWith(QStringLiteral("ERROR AL REALIZAR COPIA DE SEGURIDAD\nNo se puede obtener")));
  EXPECT_TRUE(retries[0].endsWith(QStringLiteral("¿Reintentar?")));
  EXPECT_EQ(LoadArchiveFiles(run.First(), archive.Groups())->Image(), archive.Image());
}

TEST(ZipParts, AnExistingFileIsReplacedOnlyWhenThePersonSaysSo) {
  SaveRun run;
  // An existing file holding "old" stands where the first part would go.
  Write(run.First(), "old");
  TKorvaneZipLister archive = ArchiveOf(10);
  TKorvaneZipSaver saver(archive);
  saver.Answers = run.Answers(1 << 20);
  saver.Answers.Overwrite = [&run](const QString& text) {
    run.asked << text;
    return false;
  };
  // Answering no makes SaveVolumes return false. It asks that one question and leaves the old file
  // as it was.
  EXPECT_FALSE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("copia.XrZ")));
  EXPECT_EQ(run.asked, QStringList{QStringLiteral("El archivo copia.XrZ ya existe, sobreescribir?")});
  EXPECT_EQ(ReadAll(run.First()), QByteArray("old"));
}

TEST(ZipParts, FreeSpaceBeyondThe32BitBoundIsClampedAndAFullMediumRefused) {
  SaveRun run;
  TKorvaneZipLister archive = ArchiveOf(100);
  TKorvaneZipSaver saver(archive);
  // 8 GiB of free space, beyond a 32-bit count, still lets the save succeed.
  saver.Answers = run.Answers(qint64(8) << 30);
  EXPECT_TRUE(saver.SaveVolumes(run.dir.Path(), QStringLiteral("a.XrZ")));
  TKorvaneZipSaver full(archive);
  full.Answers = run.Answers(10240);
  try {
    // With 10240 free bytes the save throws instead of returning false.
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
  // Any part's name, or the first part's name itself, maps back to the first part.
  EXPECT_EQ(TKorvaneZipLoader::FirstPartOf(run.First() + QStringLiteral("1")), run.First());
  EXPECT_EQ(TKorvaneZipLoader::FirstPartOf(run.First() + QStringLiteral("2")), run.First());
  EXPECT_EQ(TKorvaneZipLoader::FirstPartOf(run.First()), run.First());

  // Cutting the first part to 10 bytes leaves less than its 16-byte header. The error names the
  // file, followed by the loader's own message.
  Write(run.First(), ReadAll(run.First()).left(10));
  try {
    LoadArchiveFiles(run.First(), archive.Groups());
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ERROR AL ABRIR ARCHIVO COPIA DE SEGURIDAD:\n\n") + run.First() +
                               QStringLiteral(": Stream Size is invalid"));
  }
}

}  // namespace
