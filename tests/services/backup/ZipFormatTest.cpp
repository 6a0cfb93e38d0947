// The archive image byte for byte, as the earlier versions write and read it.
#include <QBuffer>

#include "services/backup/DosTime.h"
#include "services/backup/TKorvaneZipLister.h"
#include "services/backup/ZipDeflate.h"

namespace {

// 1.5 days after 30/12/1899: 31/12/1899 12:00, the double 0x3FF8000000000000.
const QDateTime kCreation(QDate(1899, 12, 31), QTime(12, 0));
const char* const kCreationHex = "110000000000 00f83f";

// Spaces only group the bytes for reading and are removed before decoding, so "ff ff" and "ffff"
// give the same bytes.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// Fixes the creation date and maps group 2 to /data, so every image built from it is reproducible
// byte for byte.
TKorvaneZipLister Archive() {
  TKorvaneZipLister archive;
  archive.SetCreationDate(kCreation);
  TGrupsDest groups;
  groups.Set(2, QStringLiteral("/data"));
  archive.SetGroups(groups);
  return archive;
}

TEST(ZipFormat, AnEmptyArchiveIsTheMarkerTheHeaderAndAnEmptyList) {
  TKorvaneZipLister archive = Archive();
  const QByteArray expected = Hex("ffffffff 01 0200") + Hex(kCreationHex) + Hex("0600 0600 0200 00 0100");
  // Comparing spaced hex makes a mismatch show in the failure output as readable byte groups
  // instead of raw binary.
  EXPECT_EQ(archive.Image().toHex(' '), expected.toHex(' '));
}

TEST(ZipFormat, OneEntryWithItsFieldsInOrderAndItsDataAfterTheGroup) {
  TKorvaneZipLister archive = Archive();
  archive.SetDescription(QStringLiteral("Copia"));
  archive.SetAppId(QStringLiteral("ZUL"));
  archive.SetVersion(4);
  // 05/03/2024 10:20:30: date 0x5865, time 0x528F.
  archive.AddEntry({QStringLiteral("a.mdb"), QStringLiteral("Año"),
                    DosTime::Pack(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))), 40000, 0x20,
                    QByteArray("xyz"), 2});
  // The expected image is written out field by field. These same literal bytes are then read back
  // below, so writing and reading are both checked against one fixed image.
  const QByteArray expected =
      Hex("ffffffff 01 0201") + Hex(kCreationHex) +
      Hex("0605 436f706961 0603 5a554c 0204 00 01"
          "01 0605 612e6d6462 0603 41f16f 04409c0000 0203 0220 048f526558 0202 78797a 00"
          "00");
  EXPECT_EQ(archive.Image().toHex(' '), expected.toHex(' '));
  // Modified() must be false at this point, even though an entry was added.
  EXPECT_FALSE(archive.Modified());

  TKorvaneZipLister read;
  // The reader needs a group table, since loading checks that each entry's group has a folder; the
  // damaged-image test shows group 9 refused.
  read.SetGroups(archive.Groups());
  // Reads the literal bytes rather than archive.Image(), so a writer and reader that agreed on a
  // wrong layout would still fail here.
  read.LoadFromStream(expected);
  ASSERT_EQ(read.Count(), 1);
  const TArxiuComprimit entry = read.GetEntry(0);
  EXPECT_EQ(entry.description, QStringLiteral("Año"));
  EXPECT_EQ(entry.size, 40000);
  EXPECT_EQ(entry.data, QByteArray("xyz"));
  // The time round-trips exactly because 30 seconds is even, which the two-second resolution of a
  // DOS time can hold.
  EXPECT_EQ(DosTime::Unpack(entry.dateTime), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
  EXPECT_EQ(read.AppId(), QStringLiteral("ZUL"));
  EXPECT_EQ(read.Version(), 4);
  EXPECT_EQ(read.CreationDate(), kCreation);
}

// The image keeps texts in Windows-1252: a description it cannot hold is refused by
// the characters it lacks, never stored as others.
TEST(ZipFormat, ADescriptionOutsideWindows1252IsRefusedByItsCharacters) {
  // Characters that Windows-1252 holds, including «, ñ, € and the tab, give an empty result.
  EXPECT_EQ(ZipValues::NotInWindows1252(QStringLiteral("Copia de «Año» 2024 €\t")), QString());
  // Only characters missing from Windows-1252 come back, each once and in first-seen order: the
  // emoji that appears twice is listed once, followed by U+202E.
  EXPECT_EQ(ZipValues::NotInWindows1252(QStringLiteral("a😀b\u202Ec😀")), QStringLiteral("😀\u202E"));
  TKorvaneZipLister archive = Archive();
  archive.SetDescription(QStringLiteral("Copia"));
  // The refused description leaves the previous one in place, as checked after the catch, and the
  // message quotes the offending characters.
  try {
    archive.SetDescription(QStringLiteral("Copia 😀"));
    ADD_FAILURE() << "accepted";
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(
        e.Message(),
        QStringLiteral(
            "La descripción de la copia no puede llevar «😀»: la copia guarda sus textos en Windows-1252"));
  }
  EXPECT_EQ(archive.Description(), QStringLiteral("Copia"));
}

TEST(ZipFormat, IntegersAndTextsTakeTheirShortestForm) {
  struct Case {
    qint32 value;
    const char* hex;
  } cases[] = {{127, "027f"},     {-128, "0280"},        {128, "038000"}, {-129, "037fff"},
               {32767, "03ff7f"}, {32768, "0400800000"}, {-1, "02ff"}};
  // The encoded length steps from 2 to 3 bytes between 127 and 128, and from 3 to 5 bytes between
  // 32767 and 32768. -128 and -129 mark the same step on the negative side, and -1 takes 2 bytes.
  // Each encoding must read back as its value.
  for (const Case& c : cases) {
    QByteArray out;
    TZipValueWriter(out).Integer(c.value);
    EXPECT_EQ(out.toHex(), QByteArray(c.hex)) << c.value;
    EXPECT_EQ(TZipValueReader(out).Integer(), c.value);
  }
  // A 255-character text keeps a 2-byte prefix before its characters, while 256 characters switch
  // to a 5-byte prefix that still reads back all 256 characters.
  QByteArray text255, text256;
  TZipValueWriter(text255).Text(QString(255, QLatin1Char('a')));
  TZipValueWriter(text256).Text(QString(256, QLatin1Char('a')));
  EXPECT_EQ(text255.left(2).toHex(), QByteArray("06ff"));
  EXPECT_EQ(text256.left(5).toHex(), QByteArray("0c00010000"));
  EXPECT_EQ(TZipValueReader(text256).Text().size(), 256);
}

TEST(ZipFormat, LevelsMapToZlibLevelsAndAnEmptyFileHasAStream) {
  const QByteArray bytes(5000, 'a');
  // Levels 1, 2 and 3 produce the zlib headers for fastest, default and best compression, so only
  // the first two bytes are checked.
  EXPECT_EQ(ZipDeflate::Compress(bytes, 1).left(2).toHex(), QByteArray("7801"));
  EXPECT_EQ(ZipDeflate::Compress(bytes, 2).left(2).toHex(), QByteArray("789c"));
  EXPECT_EQ(ZipDeflate::Compress(bytes, 3).left(2).toHex(), QByteArray("78da"));
  EXPECT_GT(ZipDeflate::Compress(bytes, 0).size(), 5000);  // stored, not compressed
  // Empty input still yields a complete 8-byte zlib stream, the same one the extraction tests
  // expect for an empty file.
  EXPECT_EQ(ZipDeflate::Compress(QByteArray(), 2).toHex(), QByteArray("789c030000000001"));
}

TEST(ZipFormat, TheEarlierFormIsReadWithoutDescriptionsOrApplication) {
  const QByteArray legacy =
      Hex("02000000 000000000000f83f 4f6c6400"
          "612e6d646200 03000000 02000000 20000000 00000000 6869 00"
          "622e7a757200 01000000 01000000 20000000 00000000 21 00"
          "00");
  TKorvaneZipLister archive = Archive();
  // An AppId set before loading is cleared by the load, so loading replaces the header fields
  // rather than merging with them.
  archive.SetAppId(QStringLiteral("x"));
  archive.LoadFromStream(legacy);
  ASSERT_EQ(archive.Count(), 2);
  EXPECT_EQ(archive.Description(), QStringLiteral("Old"));
  EXPECT_TRUE(archive.AppId().isEmpty());
  EXPECT_EQ(archive.CreationDate(), kCreation);
  for (int i = 0; i < 2; ++i) {
    // Entries in the earlier form get a fixed placeholder description and group 0.
    EXPECT_EQ(archive.GetEntry(i).description, QStringLiteral("(Sin descripción)"));
    EXPECT_EQ(archive.GetEntry(i).group, 0);
  }
  EXPECT_EQ(archive.GetEntry(0).data, QByteArray("hi"));
  EXPECT_EQ(archive.GetInfo(1).name, QStringLiteral("b.zur"));
}

// Each image is damaged in one place. A fresh archive per case keeps one failed load from
// affecting the next.
TEST(ZipFormat, DamagedImagesStopWithTheirMessage) {
  struct Case {
    const char* hex;
    const char* message;
  } cases[] = {
      {"feffffff", "Error, el número de archivos de la copia es inferior a 0"},
      {"01000000 000000000000f83f 00 6100 ffffffff 00000000 00000000 00000000 00 00",
       "Error, el archivo original tenía tamaño negativo"},
      {"01000000 000000000000f83f 00 6100 00000000 00000000 00000000 00000000 01 00",
       "Error de lectura de la copia de seguridad: falta el final del archivo \"a\""},
      {"00000000 000000000000f83f 00 07",
       "Error de lectura de la copia de seguridad: falta el final de la lista de archivos"},
      {"01000000 000000000000f83f 00 61616161",
       "Error de lectura de la copia de seguridad: falta el final de un texto"},
      {"ffffffff 01 0201 110000000000 00f83f 0600 0600 0200 00 01 01 0601 61 0600 0200 02ff 0200 0200 0200",
       "Error, el archivo comprimido tiene tamaño negativo"},
      {"ffffffff 01 0201 110000000000 00f83f 0600 0600 0200 00 01 01 0601 61 0600 0200 0264 0200 0200 0200 "
       "6162",
       "Error de lectura de la copia de seguridad: los datos terminan antes de tiempo"},
      {"ffffffff 01 0201 110000000000 00f83f 0600 0600 0200 00 01 01 0601 61 0600 0200 0200 0200 0200 0209",
       "No se encuentra la carpeta del grupo 9 del archivo \"a\""},
  };
  for (const Case& c : cases) {
    TKorvaneZipLister archive = Archive();
    try {
      archive.LoadFromStream(Hex(c.hex));
      ADD_FAILURE() << c.hex;
    } catch (const EKorvaneZip& e) {
      // Only the start of each message is compared, so a message may carry more detail after it.
      EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.message))) << e.Message().toStdString();
    }
  }
}

TEST(ZipFormat, NamesAreUniqueWithoutRegardToCaseAndIndexesAreChecked) {
  TKorvaneZipLister archive = Archive();
  archive.AddEntry({QStringLiteral("Dir\\A.mdb"), {}, 0, 0, 0, {}, 0});
  // Lookup ignores case in every part of the name, the directory included.
  EXPECT_EQ(archive.IndexOf(QStringLiteral("dir\\a.MDB")), 0);
  try {
    // A second name that differs only in case is refused, and the message quotes the new spelling.
    archive.AddEntry({QStringLiteral("DIR\\a.mdb"), {}, 0, 0, 0, {}, 0});
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("El archivo \"DIR\\a.mdb\" está dos veces en la copia de seguridad"));
  }
  try {
    archive.GetEntry(1);
    ADD_FAILURE();
  } catch (const EKorvaneZip& e) {
    // The message counts entries from 1, so index 1 is reported as number 2.
    EXPECT_EQ(e.Message(), QStringLiteral("La copia de seguridad no tiene el archivo número 2 (tiene 1)"));
  }
}

}  // namespace
