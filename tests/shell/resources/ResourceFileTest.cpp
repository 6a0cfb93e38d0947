// The resource file: saving with its backup, reading back, and what damaged files
// and a damaged parameter list lead to.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "platform/core/Exceptions.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "shell/resources/ResourceFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

// The reason text follows each of these prefixes, so tests check startsWith rather than the whole
// message.
const QString kCorrupt = QString::fromUtf8("El archivo de recursos está estropeado\n\n");
const QString kNoBackup = QString::fromUtf8("Imposible recuperar los recursos de la copia de seguridad\n\n");
const QString kSaving = QString::fromUtf8("Error guardando recursos de la aplicación:\n\n");

// Fixture: an application file name inside a temporary folder, with ScriptedDialogs collecting
// every error shown and every question asked.
class ResourceFileTest : public ::testing::Test {
protected:
  QString Zur() const { return ResourceFileName(appFile); }
  QString Seg() const { return ResourceBackupFileName(appFile); }

  // A store holding one report whose stream says which save it belongs to.
  static void Mark(TRecursosZUL& store, const QByteArray& mark) {
    store.InsertTRecursos(90001, QStringLiteral("Informe"), 1, mark);
  }
  // Returns the stream of resource 90001; a file that will not open yields "sin archivo", which
  // matches no mark.
  static QByteArray MarkIn(const QString& path) {
    TRecursosZUL store;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "sin archivo";
    store.LoadFromStream(file);
    return store.GetStreamRecursos(90001);
  }
  void SaveMarked(const QByteArray& mark) {
    TRecursosZUL store;
    Mark(store, mark);
    // A null parameter list saves the resources alone.
    SaveResources(appFile, nullptr, store);
  }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT in a void helper only leaves the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  TempDir dir;
  QString appFile = dir.File(QStringLiteral("Luma.ZUL"));
  ScriptedDialogs::Scope dialogs;
};

TEST_F(ResourceFileTest, FileNamesFollowTheApplicationFile) {
  const struct {
    const char* app;
    const char* zur;
    const char* seg;
  } cases[] = {
      {"/datos/Luma", "/datos/Luma.ZUR", "/datos/Luma_Seg.ZUR"},
      {"/datos/Luma.ZUL", "/datos/Luma.ZUR", "/datos/Luma_Seg.ZUR"},
      {"/datos/Luma.zul", "/datos/Luma.ZUR", "/datos/Luma_Seg.ZUR"},
      {"/datos/v2.1/Luma.Pro", "/datos/v2.1/Luma.Pro.ZUR", "/datos/v2.1/Luma.Pro_Seg.ZUR"},
  };
  // A ZUL extension in either case becomes ZUR, any other extension (".Pro") is kept with ".ZUR"
  // appended, a dot in a folder name is not taken as an extension, and the backup puts "_Seg"
  // before ".ZUR".
  for (const auto& c : cases) {
    EXPECT_EQ(ResourceFileName(QString::fromLatin1(c.app)), QString::fromLatin1(c.zur));
    EXPECT_EQ(ResourceBackupFileName(QString::fromLatin1(c.app)), QString::fromLatin1(c.seg));
  }
}

TEST_F(ResourceFileTest, SavedResourcesAndWritableParametersComeBack) {
  TRecursosZUL store;
  // Id 50 is below 90001, so it is left out of the file.
  store.InsertTRecursos(50, QStringLiteral("Propio"), 1, "no se guarda");
  store.InsertTRecursos(90001, QStringLiteral("Informe"), 1, "informe");
  // The last argument comes back as the resource's parent.
  store.InsertTRecursos(95000, QStringLiteral("Vista"), 3, "vista", 90001);
  TParametres params;
  // MENU_STYLE, added with true, survives the round trip; TEMPORAL, added with false, is absent
  // after loading.
  params.AddParam(QStringLiteral("MENU_STYLE"), 2, true);
  params.AddParam(QStringLiteral("TEMPORAL"), 5, false);
  SaveResources(appFile, &params, store);
  ASSERT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(QLatin1Char('|')).toStdString();
  // The first save has no earlier file to keep, so no backup appears.
  EXPECT_FALSE(QFile::exists(Seg())) << "no earlier file to keep";

  TRecursosZUL loaded;
  TParametres back;
  LoadResources(appFile, &back, loaded);
  EXPECT_TRUE(dialogs->errors.isEmpty());
  EXPECT_EQ(loaded.FindIDRecursos(50), nullptr) << "only 90001 onward is saved";
  ASSERT_NE(loaded.FindIDRecursos(95000), nullptr);
  EXPECT_EQ(loaded.FindIDRecursos(95000)->parent, 90001);
  // The parameter list is stored as a resource of its own at kParametersId, named ZULAPPLICATION,
  // kind 9.
  const TRecursoZUL* saved = loaded.FindIDRecursos(ResourceFile::kParametersId);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->name, QStringLiteral("ZULAPPLICATION"));
  EXPECT_EQ(saved->kind, 9);
  EXPECT_EQ(back.AsInteger(QStringLiteral("MENU_STYLE")), 2);
  EXPECT_FALSE(back.ParamExists(QStringLiteral("TEMPORAL")));

  // Saving again replaces resource 100001 with the current list.
  params.SetParametreValue(QStringLiteral("MENU_STYLE"), 3);
  SaveResources(appFile, &params, loaded);
  TParametres again;
  TRecursosZUL reread;
  LoadResources(appFile, &again, reread);
  EXPECT_EQ(again.AsInteger(QStringLiteral("MENU_STYLE")), 3);
  // Three resources: 90001, 95000 and the parameter resource, which this save replaced rather than
  // added to.
  EXPECT_EQ(reread.Count(), 3);
}

TEST_F(ResourceFileTest, EachSaveKeepsThePreviousFileAsTheBackup) {
  SaveMarked("primero");
  SaveMarked("segundo");
  // After two saves the current file holds the second and the backup the first.
  EXPECT_EQ(MarkIn(Zur()), "segundo");
  EXPECT_EQ(MarkIn(Seg()), "primero");
  SaveMarked("tercero");
  EXPECT_EQ(MarkIn(Zur()), "tercero");
  EXPECT_EQ(MarkIn(Seg()), "segundo");
  EXPECT_TRUE(dialogs->errors.isEmpty());
  const QStringList left = QDir(dir.Path()).entryList(QDir::Files);
  EXPECT_EQ(left, QStringList({QStringLiteral("Luma.ZUR"), QStringLiteral("Luma_Seg.ZUR")}))
      << "no temporary files";
}

TEST_F(ResourceFileTest, AnUnchangedSaveLeavesTheFileAndTheEarlierGenerationAlone) {
  SaveMarked("primero");
  SaveMarked("segundo");
  // Snapshots taken before an unchanged reload and save.
  const QByteArray zur = Bytes(Zur());
  const QByteArray seg = Bytes(Seg());
  TRecursosZUL store;
  ASSERT_TRUE(LoadResources(appFile, nullptr, store));
  SaveResources(appFile, nullptr, store);
  EXPECT_EQ(Bytes(Zur()), zur);
  // Had the save rotated the files, the backup would now hold "segundo".
  EXPECT_EQ(Bytes(Seg()), seg) << "the backup still holds the generation before";
  EXPECT_EQ(MarkIn(Seg()), "primero");
  EXPECT_TRUE(dialogs->errors.isEmpty());
}

// Whether the store holds what the files hold: false only when there were files and
// none of them could be read (or there is no application file at all).
TEST_F(ResourceFileTest, LoadSaysWhetherTheFilesWereRead) {
  TRecursosZUL store;
  // With no files yet, nothing was lost and the load counts as read.
  EXPECT_TRUE(LoadResources(appFile, nullptr, store)) << "no file yet: nothing to lose";
  EXPECT_FALSE(LoadResources(QString(), nullptr, store));
  SaveMarked("bueno");
  SaveMarked("actual");
  EXPECT_TRUE(LoadResources(appFile, nullptr, store));
  // The current file is damaged but the backup still reads, so the load still succeeds.
  Write(Zur(), "roto");
  EXPECT_TRUE(LoadResources(appFile, nullptr, store)) << "the backup was read";
  Write(Seg(), "roto también");
  EXPECT_FALSE(LoadResources(appFile, nullptr, store));
  // One error for the damaged current file at the first bad load, then two at the second: damaged
  // file and unrecoverable backup.
  EXPECT_EQ(dialogs->errors.size(), 3);
}

TEST_F(ResourceFileTest, DamagedFileIsReportedAndTheBackupRead) {
  SaveMarked("bueno");
  SaveMarked("perdido");
  // The backup still holds "bueno" from the first save, so "perdido" can only be lost.
  Write(Zur(), "esto no es un archivo de recursos");

  TRecursosZUL store;
  LoadResources(appFile, nullptr, store);
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].startsWith(kCorrupt)) << dialogs->errors[0].toStdString();
  EXPECT_GT(dialogs->errors[0].size(), kCorrupt.size()) << "the reason follows";
  // The store came from the backup.
  EXPECT_EQ(store.GetStreamRecursos(90001), "bueno");

  // The damaged file is not worth keeping: the good backup stays.
  Mark(store, "nuevo");
  // The damaged current file is not rotated into the backup; the good backup is kept.
  SaveResources(appFile, nullptr, store);
  EXPECT_EQ(MarkIn(Zur()), "nuevo");
  EXPECT_EQ(MarkIn(Seg()), "bueno");
}

TEST_F(ResourceFileTest, DamagedFileAndBackupLeaveTheStoreAsItWas) {
  // A short file that cannot be read as resources, with no backup beside it.
  Write(Zur(), QByteArray("LRES", 4));
  TRecursosZUL store;
  Mark(store, "en memoria");
  LoadResources(appFile, nullptr, store);
  ASSERT_EQ(dialogs->errors.size(), 1) << "no backup: nothing more to try";

  // An empty backup now exists, so the load tries it and fails, adding the corrupt and no-backup
  // messages.
  Write(Seg(), QByteArray());
  LoadResources(appFile, nullptr, store);
  ASSERT_EQ(dialogs->errors.size(), 3);
  EXPECT_TRUE(dialogs->errors[1].startsWith(kCorrupt));
  EXPECT_TRUE(dialogs->errors[2].startsWith(kNoBackup)) << dialogs->errors[2].toStdString();
  // When neither file reads, what was already in memory is kept.
  EXPECT_EQ(store.GetStreamRecursos(90001), "en memoria");
}

TEST_F(ResourceFileTest, DamagedParameterListAsksAndAnythingButYesAbortsSilently) {
  TRecursosZUL store;
  // A parameter resource whose content cannot be read as a parameter list, saved next to a
  // readable report.
  store.InsertTRecursos(ResourceFile::kParametersId, QStringLiteral("ZULAPPLICATION"), 9, "LPRM roto");
  Mark(store, "informe");
  {
    QFile file(Zur());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    store.SaveToStream(file);
  }
  TParametres params;
  // Both refusals abort with EAbort, after the resources themselves were already loaded.
  for (TDialogButton refusal : {dbNo, dbCancel}) {
    dialogs->Answer(refusal);
    TRecursosZUL loaded;
    EXPECT_THROW(LoadResources(appFile, &params, loaded), EAbort);
    EXPECT_EQ(loaded.GetStreamRecursos(90001), "informe") << "the resources themselves were read";
  }
  ASSERT_EQ(dialogs->questions.size(), 2u);
  const auto& q = dialogs->questions[0];
  EXPECT_TRUE(q.text.startsWith(kSaving)) << q.text.toStdString();
  EXPECT_TRUE(q.text.endsWith(QString::fromUtf8("\n\n¿Continuar?"))) << q.text.toStdString();
  // The question offers yes and no only.
  EXPECT_EQ(q.buttons, dbYes | dbNo);

  dialogs->Answer(dbYes);
  TRecursosZUL loaded;
  EXPECT_NO_THROW(LoadResources(appFile, &params, loaded));
  // Passing a null list skips parameter reading, so only the yes answer above adds a question:
  // three in all.
  EXPECT_NO_THROW(LoadResources(appFile, nullptr, loaded)) << "without a list nothing is asked";
  EXPECT_EQ(dialogs->questions.size(), 3u);
  // The damaged list goes through a question, not an error message.
  EXPECT_TRUE(dialogs->errors.isEmpty());
}

TEST_F(ResourceFileTest, SaveErrorsAreReportedAndTheProgramGoesOn) {
  TRecursosZUL store;
  Mark(store, "x");
  // The folder does not exist: an error is shown and the call returns without throwing.
  EXPECT_NO_THROW(SaveResources(dir.File(QStringLiteral("no_existe/Luma.ZUL")), nullptr, store));
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors[0].startsWith(kSaving)) << dialogs->errors[0].toStdString();

  // A folder where the file should be: the folder is left alone.
  ASSERT_TRUE(QDir(dir.Path()).mkdir(QStringLiteral("Luma.ZUR")));
  SaveResources(appFile, nullptr, store);
  EXPECT_EQ(dialogs->errors.size(), 2);
  EXPECT_TRUE(QFileInfo(Zur()).isDir());

  // Without an application file there is nothing to read or write.
  TParametres params;
  // With an empty application name neither call shows an error or puts a parameter resource into
  // the store.
  LoadResources(QString(), &params, store);
  SaveResources(QString(), &params, store);
  EXPECT_EQ(dialogs->errors.size(), 2);
  EXPECT_EQ(store.FindIDRecursos(ResourceFile::kParametersId), nullptr);
}

}  // namespace
