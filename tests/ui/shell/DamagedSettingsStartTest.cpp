// The program started twice, unattended, on the offscreen platform, with one of the
// person's settings files damaged: the problem is shown once and in Spanish, the
// program starts as usual in Spanish, and the person's resource file and its backup
// come out of both starts byte for byte as they went in.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include "apps/desktop/TProgramWiring.h"
#include "platform/core/SystemErrorText.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/TRegistryStore.h"
#include "platform/translate/TZULTranslate.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/progress/Progress.h"
#include "shell/resources/ResourceFile.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"
#include "tests/ui/shell/InstalledProgram.h"
#include "ui/shell/TFRMMenuLevel0Ext.h"

namespace {

const QString kTitle = TEdition::Full().title;
const QString kAppKey = TRegistryStore::AppKey(kTitle);

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<sin archivo>");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// What the person reads as the reason for bytes that are not JSON.
QString SpanishReason(const QByteArray& bytes) {
  if (bytes.trimmed().isEmpty()) return QString::fromUtf8("el archivo está vacío");
  QJsonParseError error{};
  QJsonDocument::fromJson(bytes, &error);
  return SystemErrorText::Spanish(error.errorString());
}

QStringList RegistryAsideFiles() {
  const QFileInfo store(TRegistryStore::UserFileName());
  return QDir(store.absolutePath()).entryList({store.fileName() + QStringLiteral(".damaged-*")}, QDir::Files);
}

class DamagedSettingsStartTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallProgram(dir);
    // The person's resources: what a first start saved, plus a report, a view and a
    // filter of theirs; the backup is the generation before the filter.
    StartAndEnd();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join(QLatin1Char('\n')).toStdString();
    TRecursosZUL resources;
    QFile saved(Zur());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    resources.LoadFromStream(saved);
    saved.close();
    resources.InsertTRecursos(90001, QStringLiteral("Alumnos por grupo"), 1, "informe de la persona");
    resources.InsertTRecursos(90002, QStringLiteral("Vista de morosos"), 3, "vista", 90001);
    Save(resources, Seg());
    resources.InsertTRecursos(90003, QStringLiteral("Solo León"), 4, "filtro", 90002);
    Save(resources, Zur());
    zur = ReadAll(Zur());
    seg = ReadAll(Seg());
  }
  void TearDown() override {
    for (const QString& aside : RegistryAsideFiles()) {
      QFile::remove(QFileInfo(TRegistryStore::UserFileName()).absolutePath() + QLatin1Char('/') + aside);
    }
    ExecutableFolder::Override(QString());
  }

  QString Zur() const { return dir.File(QStringLiteral("ZULLumaresca2014EXT.ZUR")); }
  QString Seg() const { return dir.File(QStringLiteral("ZULLumaresca2014EXT_Seg.ZUR")); }
  static void Save(const TRecursosZUL& resources, const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    resources.SaveToStream(file, ResourceFile::kFirstSavedId);
  }

  // Every message of the start, in the order of the kinds.
  QStringList Messages() {
    QStringList all = dialogs->errors + dialogs->notices;
    for (const auto& q : dialogs->questions) all << q.text;
    return all;
  }

  // One run of the program as lumapro --quit-after-start does it, with the checks of
  // a normal start; what the process would lose at its end is dropped.
  void StartAndEnd() {
    dialogs->errors.clear();
    dialogs->notices.clear();
    dialogs->questions.clear();
    {
      const Seam<TModalRunner>::Scoped runner(ModalRunnerSeam(), [](QDialog&) { return 0; });
      const TProgramWiring wiring({TEdition::Full(), dir.Path(), {}, TProgramPerson::Scripted});
      TFRMMenuLevel0Ext window;
      EXPECT_TRUE(window.Start());
      window.ShowAsLastTime();
      window.EnsureFirstActivation();
      EXPECT_TRUE(window.FirstActivationDone());
      EXPECT_EQ(window.windowTitle(), kTitle);
      EXPECT_NE(window.Action(QStringLiteral("ActSelEmpresa")), nullptr) << "the menus are built";
      EXPECT_EQ(ExeTranslate().Language(), QString()) << "Spanish";
      EXPECT_TRUE(AppConfig().ResourcesRead());
      EXPECT_TRUE(TRegistryStore::User().ValueExists(kAppKey, QStringLiteral("ExeFileName")))
          << "the start-up ran to its end";
      window.Shutdown();
    }
    FreeProgress();
    Parametres().Clear();
    AppResources().Clear();
  }

  TempDir dir;
  ScriptedDialogs::Scope dialogs;
  QByteArray zur;
  QByteArray seg;
};

TEST_F(DamagedSettingsStartTest, ADamagedSettingsFileIsReportedOnceAndTheResourcesSurviveTwoStarts) {
  enum Where { ChangesFile, ChosenLanguageFile, RegistryStore };
  const struct {
    const char* name;
    Where where;
    QByteArray bytes;
    const char* reason;  // the Spanish reason; none: the JSON reader's, in Spanish
  } cases[] = {
      {"garbage changes file", ChangesFile, "esto no es JSON {", nullptr},
      {"garbage file of the chosen language", ChosenLanguageFile,
       "{\"texts\": {\"CC.Common.yes\": ", nullptr},
      {"damaged registry store", RegistryStore,
       "{\"format\": \"lumaresca-registry\", \"version\": 1, \"root\": {", nullptr},
      {"empty registry store", RegistryStore, "", "el archivo está vacío"},
      {"registry store holding an array", RegistryStore, "[\"language\", \"English\"]",
       "no es un archivo de configuración"},
      {"registry store holding a number", RegistryStore, "42", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ReadAll(Zur()), zur);
    ASSERT_EQ(ReadAll(Seg()), seg);
    TRegistryStore::User().DeleteKey(kAppKey);
    QDir(dir.File(QStringLiteral("lang"))).removeRecursively();
    QString file;
    switch (c.where) {
      case ChangesFile:
        file = dir.File(QStringLiteral("lang/lumapro.lang_changes"));
        break;
      case ChosenLanguageFile:
        file = dir.File(QStringLiteral("lang/lumapro_English.lang"));
        TRegistryStore::User().WriteString(kAppKey, QStringLiteral("language"), QStringLiteral("English"));
        break;
      case RegistryStore:
        file = TRegistryStore::UserFileName();
        break;
    }
    WriteAll(file, c.bytes);
    const QString reason = c.reason ? QString::fromUtf8(c.reason) : SpanishReason(c.bytes);

    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      StartAndEnd();
      const QStringList messages = Messages();
      // The registry store is set aside at the first start; the second finds a sound one.
      if (c.where == RegistryStore && start == 2) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        continue;
      }
      ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1String("\n--\n")).toStdString();
      const QString& shown = messages.first();
      EXPECT_TRUE(shown.contains(file)) << shown.toStdString();
      EXPECT_TRUE(shown.contains(reason)) << shown.toStdString() << "\nreason: " << reason.toStdString();
      for (const char* english : {"INITIALIZING", "not available", "not initialized", "illegal value",
                                  "unterminated object", "garbage at the end"}) {
        EXPECT_FALSE(shown.contains(QLatin1String(english))) << shown.toStdString();
      }
    }
    EXPECT_EQ(ReadAll(Zur()), zur) << "the person's resource file";
    EXPECT_EQ(ReadAll(Seg()), seg) << "its backup";
    if (c.where == RegistryStore) {
      const QStringList aside = RegistryAsideFiles();
      ASSERT_EQ(aside.size(), 1);
      EXPECT_EQ(ReadAll(QFileInfo(file).absolutePath() + QLatin1Char('/') + aside.first()), c.bytes)
          << "the damaged file is kept whole";
      QFile::remove(QFileInfo(file).absolutePath() + QLatin1Char('/') + aside.first());
    } else {
      EXPECT_EQ(ReadAll(file), c.bytes) << "a damaged language file is never overwritten";
    }
  }
}

}  // namespace
