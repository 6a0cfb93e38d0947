// The backup and restore windows on a program folder of their own: a backup of the
// ticked databases restored as new files and new entries of the list, the refusal of
// an empty backup, the resource warning that stops a restore, and a missing part.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include "schema/MasterDatabase.h"
#include "services/backup/TKorvaneZipSaver.h"
#include "shell/config/StartUp.h"
#include "shell/config/TEdition.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "ui/backup/TCCFRMRealizarCopiaSeg.h"
#include "ui/backup/TCCFRMRestaurarCopiaSeg.h"

namespace {

// Each test gets a fresh full-edition configuration rooted in its own temporary folder, with the
// default data folder created there. TearDown clears both again so that no later test sees them.
class BackupWindowsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Drops any configuration left over from an earlier test before a new one is set up.
    FreeAppConfig();
    StartUp::ConfigureEdition(AppConfig(), TEdition::Full(), dir.Path());
    data = AppConfig().Files().DefaultDataDir;
    TGrupsDest::SetDefaultDataFolder(data);
    QDir().mkpath(data);
  }
  void TearDown() override {
    TGrupsDest::SetDefaultDataFolder(QString());
    FreeAppConfig();
  }
  // Writes a master database file into the data folder and registers it in the configured list
  // under the given name.
  void AddCompany(const QString& name, const QString& file) {
    WriteMasterFile(data + QLatin1Char('/') + file);
    AppConfig().DataBases().AddDataBase({name, 4, data + QLatin1Char('/') + file, {}});
  }
  std::vector<TZULDataBase> List() { return AppConfig().DataBases().ReadDataBases(); }

  TempDir dir;
  QString data;
  ScriptedDialogs::Scope dialogs;
};

// Two databases are backed up into one archive and then restored. The restore leaves the two
// originals alone and adds two entries named "Restaurado el ... -> name", each pointing at a newly
// written file.
TEST_F(BackupWindowsTest, TickedDatabasesComeBackAsNewFilesAndNewListEntries) {
  AddCompany(QStringLiteral("Academia"), QStringLiteral("Academia.MDB"));
  AddCompany(QStringLiteral("Idiomas"), QStringLiteral("Idiomas.MDB"));
  const QString archive = dir.File(QStringLiteral("copia.XrZ"));
  {
    TCCFRMRealizarCopiaSeg backup;
    ASSERT_EQ(backup.DataBases()->topLevelItemCount(), 2);
    ASSERT_TRUE(backup.MakeBackup(archive));
    ASSERT_EQ(dialogs->notices.size(), 1);
    // The notice ends with the archive path that was written.
    EXPECT_TRUE(dialogs->notices[0].endsWith(archive));
    // The first archive entry is the first database, stored under group 2.
    EXPECT_EQ(backup.Archive().GetEntry(0).group, 2);
    EXPECT_EQ(backup.Archive().GetEntry(0).name, QStringLiteral("Academia.MDB"));
  }
  // The backup window and its archive have gone out of scope, so the restore reads only the
  // written file.
  TCCFRMRestaurarCopiaSeg restore(nullptr);
  ASSERT_TRUE(restore.Open(archive));
  EXPECT_EQ(restore.CheckedCount(), 2);
  // The queued Yes confirms recovering the two ticked files.
  dialogs->Answer(dbYes);  // recover the 2 files
  restore.RestoreFiles();
  EXPECT_EQ(restore.result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs->notices.last().contains(QStringLiteral("Archivos Recuperados: 2 de 2")));
  const std::vector<TZULDataBase> list = List();
  ASSERT_EQ(list.size(), 4u);
  // Entries 0 and 1 are the originals, so the restored ones are entries 2 and 3.
  for (size_t i = 2; i < 4; ++i) {
    EXPECT_TRUE(list[i].Nombre.startsWith(QStringLiteral("Restaurado el "))) << list[i].Nombre.toStdString();
    EXPECT_TRUE(QFile::exists(list[i].Archivo));
  }
  EXPECT_TRUE(list[2].Nombre.endsWith(QStringLiteral(" -> Academia")));
  // The new files are numbered in archive order, E1 for the first database and E2 for the second.
  EXPECT_TRUE(list[2].Archivo.endsWith(QStringLiteral("ZULLumarescaExtV4E1.MDB")));
  EXPECT_TRUE(list[3].Archivo.endsWith(QStringLiteral("ZULLumarescaExtV4E2.MDB")));
}

// With no databases registered and the resource file unticked there is nothing to archive.
// MakeBackup throws, and no archive file is left behind.
TEST_F(BackupWindowsTest, ABackupWithNothingToArchiveIsRefused) {
  TCCFRMRealizarCopiaSeg backup;
  backup.findChild<QCheckBox*>(QStringLiteral("chkRecursos"))->setChecked(false);
  try {
    backup.MakeBackup(dir.File(QStringLiteral("copia.XrZ")));
    // Reached only if MakeBackup returned without throwing.
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("No se ha encontrado ningún archivo para realizar la copia"));
  }
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("copia.XrZ"))));
}

// An archive of the resource file and a database, in parts of 4096 bytes.
QString SampleArchive(const QString& folder) {
  // Builds a split archive of two entries: a 9000-byte resource file in group 1, larger than the
  // 4096-byte part limit, and a small database in group 2.
  TKorvaneZipLister archive;
  archive.SetAppId(QStringLiteral("ZUL Lumaresca EXT"));
  QByteArray noise;
  // Fills the resource entry with a fixed byte pattern of the size declared in the entry.
  for (int i = 0; i < 9000; ++i) noise.append(static_cast<char>((i * 7919) % 251));
  archive.AddEntry({QStringLiteral("ZULLumaresca2014EXT.ZUR"), QStringLiteral("ARCHIVO DE RECURSOS"), 0, 9000,
                    0x20, noise, 1});
  archive.AddEntry(
      {QStringLiteral("a.mdb"), QStringLiteral("A"), 0, 0, 0x20, QByteArray::fromHex("789c030000000001"), 2});
  TKorvaneZipSaver saver(archive);
  saver.SetPartLimit(4096);
  // Always agrees to the next part, so saving runs through every part without a prompt.
  saver.Answers.NextPart = [](const QString&) { return true; };
  saver.SaveVolumes(folder, QStringLiteral("copia.XrZ"));
  // Returns the base name. The parts on disk carry a number appended to it, as the later tests
  // open and rename them.
  return folder + QStringLiteral("/copia.XrZ");
}

// After every row is ticked and the recovery confirmed, answering No to the resource warning ends
// the restore. The dialog is not accepted, no entry is added to the list and no database file is
// written.
TEST_F(BackupWindowsTest, NoToTheResourceWarningStopsBeforeAnyLaterEntry) {
  const QString archive = SampleArchive(dir.Path());
  TCCFRMRestaurarCopiaSeg restore(nullptr);
  ASSERT_TRUE(restore.Open(archive + QStringLiteral("2")));  // any part finds the first
  EXPECT_EQ(restore.CheckedCount(), 1);                      // the resource row starts unticked
  // Ticks the resource row as well, so the restore reaches the resource warning.
  restore.SelectAll();
  dialogs->Answer(dbYes);  // recover 2 files
  dialogs->Answer(dbNo);   // resource warning
  restore.RestoreFiles();
  // The last question asked is the resource warning.
  EXPECT_EQ(dialogs->questions.back().title,
            QStringLiteral("ALERTA DE RESTAURACIÓN DE UN ARCHIVO DE RECURSOS"));
  EXPECT_NE(restore.result(), QDialog::Accepted);
  EXPECT_TRUE(List().empty());
  EXPECT_FALSE(QFile::exists(data + QStringLiteral("/ZULLumarescaExtV4E1.MDB")));
}

// With the file that has suffix 1 moved away, opening asks for it as part 2. Cancelling makes Open
// fail and leaves no archive held.
TEST_F(BackupWindowsTest, AMissingPartIsAskedForByItsNumber) {
  const QString archive = SampleArchive(dir.Path());
  QFile::rename(archive + QStringLiteral("1"), dir.File(QStringLiteral("aparte")));
  TCCFRMRestaurarCopiaSeg restore(nullptr);
  dialogs->Answer(dbCancel);
  EXPECT_FALSE(restore.Open(archive));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions[0].text.contains(QStringLiteral("Correspondiente a la parte: 2")));
  EXPECT_EQ(restore.Archive(), nullptr);
}

}  // namespace
