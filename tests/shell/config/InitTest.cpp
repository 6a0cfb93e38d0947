// The start-up sequence of the configuration with a recording main window.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/core/ProcessSlots.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TProcedureZUL.h"
#include "platform/zul/TRecursosZUL.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULApp.h"
#include "schema/MasterDatabase.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/StartUp.h"
#include "shell/config/TEdition.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/config/TZULMenuForm.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TSplash.h"
#include "shell/resources/ResourceFile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

// Each overridden hook appends a label to calls in call order, so a test can check which menu
// hooks Init and SetConnected reach and in what sequence. settingsResult is what
// LoadWindowSettings returns; when it is false, Init returns false before the library is
// registered.
struct RecordingMenu : TZULMenuForm {
  QStringList calls;
  bool settingsResult = true;
  void CloseChildForms() override { calls << QStringLiteral("cerrar hijas"); }
  void AfterDisconnect() override { calls << QStringLiteral("desconectada"); }
  void AfterConnect() override { calls << QStringLiteral("conectada"); }
  bool LoadWindowSettings() override {
    calls << QStringLiteral("ajustes");
    return settingsResult;
  }
};

// SetUp clears this flag and Register sets it, so a test can tell whether Init got as far as
// registering the library.
bool g_registered = false;
void Register(TProcedureZUL&) { g_registered = true; }
// Throws from the registration step, so a test can check that the exception leaves Init and which
// earlier steps still ran.
void RegisterFails(TProcedureZUL&) { throw Exception(QStringLiteral("librería rota")); }

class InitTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_registered = false;
    // The registry store lives as long as the test program: start each test without the key.
    TRegistryStore::User().DeleteKey(TRegistryStore::AppKey(TEdition::Full().title));
    // Points the executable folder at the temporary folder before the config is built and
    // configured, so the test's files and the config's paths share one place.
    ExecutableFolder::Override(dir.Path());
    config = std::make_unique<TZULAppConfig>();
    StartUp::ConfigureEdition(*config, TEdition::Full(), dir.Path());
    // Init writes this path to the registry as ExeFileName, which RegistryHas later checks.
    config->ExecutableFile = dir.File(QStringLiteral("lumapro"));
  }
  // The config goes first, then the process-wide slots that Init fills are cleared (TZULApp::Main
  // is one of them), so the next test starts from nothing.
  void TearDown() override {
    config.reset();
    ProcessSlots::ResetAll();
  }
  // Each test may call this more than once on the same config and menu, for example to start up
  // again after changing the INI file or RootNodeName.
  bool RunInit(TZULAppConfig::TRegisterLibrary reg = Register) {
    const TEdition full = TEdition::Full();
    return config->Init(&menu, full.title, reg, full.appVersion, full.dataBaseVersion, full.dataBaseAppName);
  }
  // A company database in the list, named as the default company.
  void DefaultCompany() {
    const QString file = dir.File(QStringLiteral("DATADIR/Norte.MDB"));
    QDir().mkpath(dir.File(QStringLiteral("DATADIR")));
    {
      // The inner scope closes the database before the list refers to it and Init opens it.
      TDataBaseZUL db;
      db.Create(file);
      CreateSchema(db);
      WriteVersionInfo(db);
    }
    TZULDataBases list(config->IniFileName(), dir.Path());
    // AddDataBase returns the entry's index, and SectionName turns it into the INI section; the
    // first entry is BDEmpresa1.
    const int index = list.AddDataBase({QStringLiteral("Norte"), -1, file, QString()});
    list.GetIniFile().WriteString(QStringLiteral("INIT"), QStringLiteral("EmpresaPorDefecto"),
                                  list.SectionName(index));
    // The list is written to disk before Init runs, so the default company is present when
    // start-up reads the INI file.
    list.SaveIniFile();
  }
  bool RegistryHas(const char* name) {
    return config->App().GetAppRegister().ValueExists(config->App().AppRegisterKey(),
                                                      QString::fromLatin1(name));
  }

  // Members are destroyed in reverse order, so config goes before menu, which it points to, and
  // the temporary folder goes last.
  TempDir dir;
  ScriptedDialogs::Scope dialogs;
  RecordingMenu menu;
  std::unique_ptr<TZULAppConfig> config;
};

TEST_F(InitTest, EmptyProgramFolderStartsWithTheBuiltInApplicationAndNoDatabase) {
  ASSERT_TRUE(RunInit());
  EXPECT_TRUE(g_registered);
  EXPECT_FALSE(config->IsConnected());
  // With no database to open, LoadWindowSettings is the only menu hook that runs.
  EXPECT_EQ(menu.calls, QStringList({QStringLiteral("ajustes")}));
  EXPECT_FALSE(config->App().Tree().RealTree());
  EXPECT_EQ(TZULApp::Main(), &config->App());
  EXPECT_TRUE(RegistryHas("ExeFileName"));
  EXPECT_TRUE(dialogs->errors.isEmpty());
  // Passes if no progress object was ever made or if every level it opened has been closed.
  EXPECT_TRUE(ProgressInstance() == nullptr || ProgressInstance()->Levels().empty());
}

TEST_F(InitTest, TheDefaultCompanyOpensAndAMissingOneIsForgotten) {
  DefaultCompany();
  ASSERT_TRUE(RunInit());
  EXPECT_TRUE(config->IsConnected());
  EXPECT_EQ(config->CurrentDataBase().Nombre, QStringLiteral("Norte"));
  EXPECT_TRUE(menu.calls.contains(QStringLiteral("conectada")));
  // Disconnecting closes the child forms first, and AfterDisconnect is the last hook called.
  config->SetConnected(false);
  EXPECT_TRUE(menu.calls.contains(QStringLiteral("cerrar hijas")));
  EXPECT_EQ(menu.calls.last(), QStringLiteral("desconectada"));

  // Points the default at a section that is not in the list, so the second start-up has nothing to
  // open and removes the key.
  config->IniFile().WriteString(QStringLiteral("INIT"), QStringLiteral("EmpresaPorDefecto"),
                                QStringLiteral("BDEmpresa9"));
  ASSERT_TRUE(RunInit());
  EXPECT_FALSE(config->IsConnected());
  EXPECT_FALSE(config->IniFile().ValueExists(QStringLiteral("INIT"), QStringLiteral("EmpresaPorDefecto")));
}

TEST_F(InitTest, AFailingApplicationStepLetsTheOthersRunThenEndsInit) {
  DefaultCompany();
  // The exception stops Init after the steps before registration, and the registry values and the
  // database are never reached.
  EXPECT_THROW(RunInit(RegisterFails), Exception);
  EXPECT_FALSE(config->App().Tree().RealTree());  // the step before ran
  EXPECT_FALSE(config->IsConnected());            // the database step did not
  EXPECT_FALSE(RegistryHas("ExeFileName"));
  EXPECT_TRUE(ProgressInstance() == nullptr || ProgressInstance()->Levels().empty());
}

TEST_F(InitTest, RefusedLoginOrForeignApplicationFileEndsTheProgram) {
  // A false result from LoadWindowSettings ends Init before registration.
  menu.settingsResult = false;
  EXPECT_FALSE(RunInit());
  EXPECT_FALSE(g_registered);

  menu.settingsResult = true;
  // A root-node name that does not match the application file's root makes Init return false and
  // show exactly one error.
  config->RootNodeName = QStringLiteral("ZUL-Otro programa");
  EXPECT_FALSE(RunInit());
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(
      dialogs->errors.first().contains(QStringLiteral("El archivo ZUL no pertenece a esta aplicación")));
}

TEST_F(InitTest, WindowSettingsErrorsAreShownAndStartUpGoesOn) {
  // LoadWindowSettings throws here, yet Init shows the message as a notice and carries on to
  // registration.
  struct Failing : RecordingMenu {
    bool LoadWindowSettings() override { throw Exception(QStringLiteral("pantalla rara")); }
  } failing;
  ASSERT_TRUE(
      config->Init(&failing, TEdition::Full().title, Register, 2645, 4, TEdition::Full().dataBaseAppName));
  ASSERT_EQ(dialogs->notices.size(), 1);
  // The notice is the translated text 1591, two line breaks, and then the exception's message.
  EXPECT_EQ(dialogs->notices.first(), ccTranslate(1591) + QStringLiteral("\n\npantalla rara"));
  EXPECT_TRUE(g_registered);
}

// Whatever stopped the start-up, the defaults never go over the person's resources.
TEST_F(InitTest, FinishNeverSavesResourcesThatWereNotRead) {
  // QFile truncates on WriteOnly, so each case starts from exactly the bytes it gives.
  const auto write = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  };
  const auto read = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QString zur = config->ResourcesFileName();
  // The backup resource file sits next to the application file with the _Seg.ZUR suffix.
  const QString seg = config->AppFileName + QStringLiteral("_Seg.ZUR");
  QByteArray saved;
  {
    TRecursosZUL resources;  // a report of the person's and saved parameters that cannot be read
    resources.InsertTRecursos(90001, QStringLiteral("Informe"), 1, "informe");
    // The parameters resource holds bytes that do not parse, so reading the resources fails.
    resources.InsertTRecursos(ResourceFile::kParametersId, QStringLiteral("ZULAPPLICATION"), 9, "LPRM roto");
    QBuffer buffer(&saved);
    buffer.open(QIODevice::WriteOnly);
    resources.SaveToStream(buffer);
  }
  // Each case sets the resource and backup contents, the login result, and the answer to queue;
  // dbNone means no answer is queued.
  const struct {
    const char* name;
    QByteArray zur;
    QByteArray seg;
    bool login;
    TDialogButton goOn;  // the answer to the damaged parameters' question
  } cases[] = {
      {"refused login", saved, "copia", false, dbNone},
      {"damaged parameters, the person stops", saved, "copia", true, dbNo},
      {"file and backup damaged", "roto", "roto también", true, dbNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying the in-memory resources acts as a fresh process, so nothing read in an earlier case
    // is carried over.
    AppResources().Clear();  // a new process
    write(zur, c.zur);
    write(seg, c.seg);
    menu.settingsResult = c.login;
    if (c.goOn != dbNone) dialogs->Answer(c.goOn);
    // When the person stops at the damaged-parameters question, Init throws EAbort; the checks
    // below apply either way.
    try {
      RunInit();
    } catch (const EAbort&) {
    }
    EXPECT_FALSE(config->ResourcesRead());
    // Adds a parameter so Finish has something it could write; the files must still come out byte
    // for byte as written.
    Parametres().AddParam(QStringLiteral("PRMTituloAplicacion"), QStringLiteral("Por defecto"), true);
    config->Finish();
    EXPECT_EQ(read(zur), c.zur);
    EXPECT_EQ(read(seg), c.seg);
    // Clears the parameters so the next case starts empty.
    Parametres().Clear();
  }
}

// Finish writes the parameters to the resource file, and after clearing them a second Init reads
// the same value back.
TEST_F(InitTest, FinishSavesTheFrameworkParametersIntoTheResourceFile) {
  ASSERT_TRUE(RunInit());
  Parametres().AddParam(QStringLiteral("PRMTituloAplicacion"), QStringLiteral("Mi academia"), true);
  config->Finish();
  EXPECT_TRUE(QFile::exists(config->ResourcesFileName()));
  Parametres().Clear();
  ASSERT_TRUE(RunInit());
  EXPECT_EQ(Parametres().AsString(QStringLiteral("PRMTituloAplicacion")), QStringLiteral("Mi academia"));
}

}  // namespace
