// The files of the platform and the shell written onto a disk with almost no room
// left: each writer raises "No queda espacio en el disco …", the old file stays as it
// was (and the resource file's backup with it), and no unfinished file is left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/os/TRegistryStore.h"
#include "platform/translate/TLanguageFile.h"
#include "platform/zul/TRecursosZUL.h"
#include "shell/resources/ResourceFile.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallDisk.h"

namespace {

// A file that cannot be opened reads as a fixed placeholder, so a file that vanished never equals
// its old bytes.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ninguno>");
}

// Enough text that it cannot fit in what the disk has left.
const QString kLong(150 * 1024, QLatin1Char('x'));

// Every file in files is compared byte for byte before and after the failed write, and the message
// must name the first one.
struct TWriter {
  const char* name;
  QStringList files;                                 // what the writer keeps on the disk
  std::function<void(const TSmallDisk&)> writeOld;   // a first, small version
  std::function<void(const TSmallDisk&)> writeLong;  // the one that does not fit
};

// The list below expects Luma.ZUR and Luma_Seg.ZUR on the disk after writing, even though the path
// given here is Luma.ZUL.
void WriteResourceMark(const TSmallDisk& disk, const QByteArray& mark) {
  TRecursosZUL store;
  store.InsertTRecursos(90001, QStringLiteral("Informe"), 1, mark);
  WriteResources(disk.File(QStringLiteral("Luma.ZUL")), nullptr, store);
}

TEST(WritersOnAFullDiskTest, TheOldFileStaysWholeAndTheDiskIsNamed) {
  const QString key = TRegistryStore::AppKey(QStringLiteral("Luma"));
  const TWriter writers[] = {
      {"INI file",
       {QStringLiteral("lumaresca.ini")},
       [](const TSmallDisk& disk) {
         TIniFile ini;
         ini.WriteString(QStringLiteral("INIT"), QStringLiteral("Idioma"), QStringLiteral("es"));
         ini.SaveAs(disk.File(QStringLiteral("lumaresca.ini")));
       },
       [](const TSmallDisk& disk) {
         TIniFile ini(disk.File(QStringLiteral("lumaresca.ini")));
         ini.WriteString(QStringLiteral("INIT"), QStringLiteral("Largo"), kLong);
         ini.Save();
       }},
      {"registry store",
       {QStringLiteral("registry.json")},
       [key](const TSmallDisk& disk) {
         TRegistryStore(disk.File(QStringLiteral("registry.json")))
             .WriteString(key, QStringLiteral("Version"), QStringLiteral("1"));
       },
       [key](const TSmallDisk& disk) {
         TRegistryStore(disk.File(QStringLiteral("registry.json")))
             .WriteString(key, QStringLiteral("Largo"), kLong);
       }},
      {"language file",
       {QStringLiteral("en.lang")},
       [](const TSmallDisk& disk) {
         TLanguageFile file;
         file.language = QStringLiteral("en");
         file.texts.insert(QStringLiteral("Form.Caption"), QStringLiteral("Students"));
         file.Save(disk.File(QStringLiteral("en.lang")));
       },
       [](const TSmallDisk& disk) {
         TLanguageFile file = TLanguageFile::Load(disk.File(QStringLiteral("en.lang")));
         file.texts.insert(QStringLiteral("Form.Long"), kLong);
         file.Save(disk.File(QStringLiteral("en.lang")));
       }},
      {"resource file and its backup",
       {QStringLiteral("Luma.ZUR"), QStringLiteral("Luma_Seg.ZUR")},
       [](const TSmallDisk& disk) {
         // Writing twice leaves a backup as well as the main file, so both can be checked after
         // the failed write.
         WriteResourceMark(disk, "primero");
         WriteResourceMark(disk, "segundo");
       },
       [](const TSmallDisk& disk) { WriteResourceMark(disk, kLong.toUtf8()); }},
  };
  for (const TWriter& writer : writers) {
    SCOPED_TRACE(writer.name);
    // kLong is 150 KiB of one-byte characters, which cannot fit in the 32 KiB that FillLeaving
    // leaves on this 512 KiB disk.
    TSmallDisk disk(512 * 1024);
    LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
    writer.writeOld(disk);
    QList<QByteArray> before;
    for (const QString& file : writer.files) before << Bytes(disk.File(file));
    // The file listing taken before the failed write is compared afterwards, which catches any
    // partial or temporary file the writer left behind.
    const QStringList filesBefore = QDir(disk.Path()).entryList(QDir::Files, QDir::Name);
    disk.FillLeaving(32 * 1024);
    try {
      writer.writeLong(disk);
      // Reached only when the long write returned normally, because each writer must raise an
      // error instead.
      ADD_FAILURE() << "se esperaba un error";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("No queda espacio en el disco")))
          << e.Message().toStdString();
      // The message must carry the full path of the writer's first file, not just name the disk.
      EXPECT_TRUE(e.Message().contains(disk.File(writer.files.front()))) << e.Message().toStdString();
    }
    // Each kept file must match its old bytes, including the resource backup.
    for (qsizetype i = 0; i < writer.files.size(); ++i)
      EXPECT_EQ(Bytes(disk.File(writer.files[i])), before[i]) << writer.files[i].toStdString();
    EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files, QDir::Name), filesBefore);
  }
}

}  // namespace
