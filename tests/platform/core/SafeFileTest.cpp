/*
 * Checks that TSafeFile writes new content into a side file next to the target and replaces the
 * target only on Commit, keeping the old content when the object is left uncommitted or the disk
 * fills, and keeping the target's permissions. Bytes given to Write and bytes written through
 * Device() end up in the same file. Side files are named "<target>.inacabado-<pid>";
 * UnfinishedFiles and RemoveUnfinished find and delete those whose process is not running.
 * Failures come out as EFileError with a Spanish message that names the path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Exceptions.h"
#include "platform/core/SafeFile.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns "<ninguno>" when the file cannot be opened, so a missing file shows up in a failed
// comparison instead of reading as empty content.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ninguno>");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Hidden files are included so that a side file starting with a dot would still be counted. Name
// order keeps the lists comparable.
QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(SafeFileTest, TheTargetKeepsItsOldContentUntilTheCommit) {
  TempDir dir;
  const QString target = dir.File(QStringLiteral("remesa.xml"));
  Put(target, "viejo");
  {
    // Finish leaves the target untouched while the side file already holds "nuevo". Once the scope
    // ends only remesa.xml is left, so Commit does not leave the side file behind.
    TSafeFile file(target);
    file.Write(QByteArray("nuevo"));
    file.Finish();
    EXPECT_EQ(Read(target), "viejo");
    EXPECT_EQ(Read(file.UnfinishedName()), "nuevo");
    file.Commit();
  }
  EXPECT_EQ(Read(target), "nuevo");
  EXPECT_EQ(FilesIn(dir.Path()), QStringList{QStringLiteral("remesa.xml")});
}

TEST(SafeFileTest, WhatIsWrittenThroughTheDeviceCounts) {
  TempDir dir;
  const QString target = dir.File(QStringLiteral("informe.pdf"));
  TSafeFile file(target);
  file.Write(QByteArray("%PDF"));
  // Bytes written through the device follow the ones from Write: "%PDF" + "-1.4".
  ASSERT_EQ(file.Device().write("-1.4"), 4);
  file.Commit();
  EXPECT_EQ(Read(target), "%PDF-1.4");
}

TEST(SafeFileTest, LeavingWithoutCommitRemovesTheUnfinishedFileAndKeepsTheOld) {
  TempDir dir;
  const QString target = dir.File(QStringLiteral("copia.XrZ"));
  Put(target, "viejo");
  // The exception leaves the scope before Commit, and the object's destruction during unwinding
  // removes the side file, so only the old file remains.
  try {
    TSafeFile file(target);
    file.Write(QByteArray("a medias"));
    throw Exception(QStringLiteral("fallo"));
  } catch (const Exception&) {
  }
  EXPECT_EQ(Read(target), "viejo");
  EXPECT_EQ(FilesIn(dir.Path()), QStringList{QStringLiteral("copia.XrZ")});
}

TEST(SafeFileTest, AReplacedFileKeepsItsPermissions) {
  TempDir dir;
  const QString target = dir.File(QStringLiteral("lumatool.ini"));
  Put(target, "viejo");
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  TSafeFile::WriteWhole(target, "nuevo");
  struct stat written {};
  // Only the permission bits are compared (mask 0777). The file-type bits in st_mode would
  // otherwise make the values differ.
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0600u);
}

TEST(SafeFileTest, AFullDiskKeepsTheOldFileAndSaysSo) {
  TSmallDisk disk(256 * 1024);
  LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
  const QString target = disk.File(QStringLiteral("remesa.xml"));
  Put(target, "viejo");
  // Leaves 16 KiB free, and the 200 KiB write cannot fit. The error must say the disk is full,
  // name the target, and leave no side file behind.
  disk.FillLeaving(16 * 1024);
  try {
    TSafeFile::WriteWhole(target, QByteArray(200 * 1024, 'x'));
    FAIL() << "se esperaba un error";
  } catch (const EFileError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("No queda espacio en el disco")))
        << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(target)) << e.Message().toStdString();
  }
  EXPECT_EQ(Read(target), "viejo");
  EXPECT_FALSE(FilesIn(disk.Path()).join(QLatin1Char(' ')).contains(QStringLiteral("inacabado")));
}

TEST(SafeFileTest, AFullDiskMetThroughTheDeviceIsNotCommitted) {
  TSmallDisk disk(256 * 1024);
  LUMA_SKIP_WITHOUT_SMALL_DISK(disk);
  const QString target = disk.File(QStringLiteral("informe.pdf"));
  Put(target, "viejo");
  disk.FillLeaving(16 * 1024);
  TSafeFile file(target);
  // A streaming writer that does not look at what write() answers.
  for (int i = 0; i < 50; ++i) file.Device().write(QByteArray(4096, 'x'));
  EXPECT_THROW(file.Commit(), EFileError);
  EXPECT_EQ(Read(target), "viejo");
}

TEST(SafeFileTest, UnfinishedFilesOfEndedProcessesAreFoundAndRemoved) {
  TempDir dir;
  // A process id that cannot be running (above the kernel's limit), and our own.
  const QString dead = dir.File(QStringLiteral("remesa.xml.inacabado-2147483646"));
  const QString ours = dir.File(QStringLiteral("otra.xml.inacabado-%1").arg(::getpid()));
  Put(dead, "x");
  Put(ours, "x");
  Put(dir.File(QStringLiteral("inacabado.txt")), "x");
  // Only the dead process's file is listed. The file carrying this process's id and
  // "inacabado.txt", which lacks the ".inacabado-<pid>" ending, are skipped. The target is the
  // name with that ending removed.
  const QList<TSafeFile::TUnfinished> left = TSafeFile::UnfinishedFiles(dir.Path());
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left.front().unfinished, dead);
  EXPECT_EQ(left.front().target, dir.File(QStringLiteral("remesa.xml")));
  EXPECT_EQ(TSafeFile::RemoveUnfinished(dir.Path()), 1);
  EXPECT_FALSE(QFile::exists(dead));
  EXPECT_TRUE(QFile::exists(ours));
}

TEST(SafeFileTest, AFolderThatCannotBeWrittenIsNamed) {
  TempDir dir;
  // The missing folder makes the constructor throw, and the message quotes the full target path in
  // «».
  const QString target = dir.File(QStringLiteral("no-existe/remesa.xml"));
  try {
    TSafeFile file(target);
    FAIL() << "se esperaba un error";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("No se puede escribir el archivo «%1»: no existe el archivo o la carpeta")
                  .arg(target));
  }
}

}  // namespace
