// The start-up steps without a window: names, the application file, the root-node
// check, the configuration of earlier versions and the registry values.
#include "shell/config/StartUp.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>

#include "platform/os/TRegistryStore.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULApp.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TEdition.h"
#include "shell/config/TZULAppConfig.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDir.h"

namespace {

// Fails the test at once if the file cannot be opened for writing.
void WriteFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// Returns an empty array when the file is missing or cannot be opened, so a comparison fails
// instead of crashing.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes the text of the first root node; the tree must have at least one root.
QString RootText(TZULApp& app) { return app.Tree().FindNode(app.Tree().RootNodes().first())->text; }

class StartUpTest : public ::testing::Test {
protected:
  TempDir dir;
  // Records the errors and notices that the code under test shows, and supplies scripted answers
  // to them.
  ScriptedDialogs::Scope dialogs;
};

// Each file name is built from the edition's masks under the given folder. For example, masks plus
// database version 4 give MastersMDB/ZULLumaExtV4.MMDB and DATADIR/ZULLumarescaExtV4E1.MDB.
TEST_F(StartUpTest, FullEditionNamesAndFolders) {
  TZULAppConfig config;
  StartUp::ConfigureEdition(config, TEdition::Full(), dir.Path());
  EXPECT_EQ(config.ApplicationName, QStringLiteral("ZUL-Lumaresca 2014 PRO"));
  EXPECT_EQ(config.IniFileName(), dir.File(QStringLiteral("ZULLumaresca2014EXT.INI")));
  EXPECT_EQ(config.ResourcesFileName(), dir.File(QStringLiteral("ZULLumaresca2014EXT.ZUR")));
  EXPECT_EQ(config.MasterDataBaseFileName(4), dir.File(QStringLiteral("MastersMDB/ZULLumaExtV4.MMDB")));
  EXPECT_EQ(config.NewDataBaseFileName(), dir.File(QStringLiteral("DATADIR/ZULLumarescaExtV4E1.MDB")));
  EXPECT_EQ(config.DataBaseAppName(4), QStringLiteral("ZUL Lumaresca EXT"));
  EXPECT_EQ(config.RootNodeName, QStringLiteral("ZUL-Lumaresca 2014 EXTENDED"));
  EXPECT_EQ(config.AppVersion, 2645);
  EXPECT_EQ(config.Description, QStringLiteral("Gestión de academias y centros de enseñanza"));
}

// Another edition is another value: nothing of the full edition's names remains.
TEST_F(StartUpTest, AnotherEditionNamesItsOwnFilesAndDatabases) {
  // Starts from a copy of the full edition and changes every name and version, then configures
  // twice so the second call must replace each value the first one set.
  TEdition lite = TEdition::Full();
  lite.title = QStringLiteral("Edición ligera");
  lite.rootNodeName = QStringLiteral("Ligera");
  lite.appFileBaseName = QStringLiteral("Ligera2014");
  lite.dataBaseAppName = QStringLiteral("Ligera BD");
  lite.mastersMask = QStringLiteral("LigeraV");
  lite.newDataBaseMask = QStringLiteral("LigeraEmpresaV");
  lite.appVersion = 12;
  lite.dataBaseVersion = 2;
  TZULAppConfig config;
  StartUp::ConfigureEdition(config, TEdition::Full(), dir.Path());
  StartUp::ConfigureEdition(config, lite, dir.Path());
  EXPECT_EQ(config.ApplicationName, lite.title);
  EXPECT_EQ(config.RootNodeName, lite.rootNodeName);
  EXPECT_EQ(config.AppVersion, 12);
  EXPECT_EQ(config.IniFileName(), dir.File(QStringLiteral("Ligera2014.INI")));
  EXPECT_EQ(config.MasterDataBaseFileName(2), dir.File(QStringLiteral("MastersMDB/LigeraV2.MMDB")));
  // The new-database name is the mask, then the database version, then E1.MDB under DATADIR:
  // LigeraEmpresaV + 2 gives LigeraEmpresaV2E1.MDB.
  EXPECT_EQ(config.NewDataBaseFileName(), dir.File(QStringLiteral("DATADIR/LigeraEmpresaV2E1.MDB")));
  EXPECT_EQ(config.DataBaseAppName(2), QStringLiteral("Ligera BD"));
}

TEST_F(StartUpTest, ApplicationFileMissingDamagedOrGood) {
  TZULApp app;
  const QString appFile = dir.File(QStringLiteral("ZULLumaresca2014EXT"));
  const QString before = RootText(app);
  // With no file, the built-in application stays and no error is shown.
  EXPECT_FALSE(StartUp::DoReadZULAppFile(app, appFile));  // no file: the built-in stays
  EXPECT_TRUE(dialogs->errors.isEmpty());

  // A file that does not parse returns false and shows one error that starts with ERROR MUY GRAVE:
  // and names the .ZUL path, while the tree stays as it was.
  WriteFile(appFile + QStringLiteral(".ZUL"), "{ esto no es una aplicación");
  EXPECT_FALSE(StartUp::DoReadZULAppFile(app, appFile));
  ASSERT_EQ(dialogs->errors.size(), 1);
  EXPECT_TRUE(dialogs->errors.first().startsWith(QStringLiteral("ERROR MUY GRAVE:")));
  EXPECT_TRUE(dialogs->errors.first().contains(appFile + QStringLiteral(".ZUL")));
  EXPECT_EQ(RootText(app), before);

  // A good file with another root: loaded, and the root check refuses it with 1611.
  QBuffer saved;
  saved.open(QIODevice::WriteOnly);
  // Saves the built-in application and replaces the text of its root node, so the file is valid
  // but belongs to another root.
  app.SaveAppToStream(saved);
  QByteArray text = saved.data();
  text.replace("ZUL-Lumaresca 2014 EXTENDED", "ZUL-Otro programa");
  WriteFile(appFile + QStringLiteral(".ZUL"), text);
  EXPECT_TRUE(StartUp::DoReadZULAppFile(app, appFile));
  EXPECT_EQ(RootText(app), QStringLiteral("ZUL-Otro programa"));
  // The root check ignores case, so a name in mixed case still matches.
  EXPECT_TRUE(StartUp::CheckZULFileValidNode(app, QStringLiteral("zul-otro PROGRAMA")));
  EXPECT_FALSE(StartUp::CheckZULFileValidNode(app, QStringLiteral("ZUL-Lumaresca 2014 EXTENDED")));
  ASSERT_EQ(dialogs->errors.size(), 2);
  // On a mismatch the check shows text 1611, filled with the expected name first and then the name
  // found in the file.
  EXPECT_EQ(dialogs->errors.last(), ccTranslateFmt(1611, {QStringLiteral("ZUL-Lumaresca 2014 EXTENDED"),
                                                          QStringLiteral("ZUL-Otro programa")}));
}

TEST_F(StartUpTest, EarlierConfigurationIsCarriedOverOnce) {
  const QString appFile = dir.File(QStringLiteral("ZULLumaresca2014EXT"));
  // Returns false when there are no earlier files.
  EXPECT_FALSE(StartUp::CarryOverEarlierConfiguration(appFile, QStringLiteral("Lumaresca")));
  WriteFile(dir.File(QStringLiteral("ZULLumaresca20.ZUR")), "recursos 2.0");
  WriteFile(dir.File(QStringLiteral("ZULLumaresca20.INI")), "[INIT]\nMDI=1\n");
  // This INI already exists, but the program has no .ZUR of its own yet, so the 2.0 INI is copied
  // over it.
  WriteFile(appFile + QStringLiteral(".INI"), "[INIT]\n");
  EXPECT_TRUE(StartUp::CarryOverEarlierConfiguration(appFile, QStringLiteral("Lumaresca")));
  EXPECT_EQ(ReadFile(appFile + QStringLiteral(".ZUR")), QByteArray("recursos 2.0"));
  EXPECT_EQ(ReadFile(appFile + QStringLiteral(".INI")), QByteArray("[INIT]\nMDI=1\n"));
  // A single notice reports the move from 2.0 to 2.2.
  ASSERT_EQ(dialogs->notices.size(), 1);
  EXPECT_TRUE(dialogs->notices.first().contains(QString::fromUtf8("versión 2.0 a la 2.2")));

  // Once this program has its own resources nothing is copied again, not even 2.1's.
  WriteFile(dir.File(QStringLiteral("ZULLumaresca21.ZUR")), "recursos 2.1");
  // The program's own .ZUR now exists, so the call returns false and the 2.1 file is ignored.
  EXPECT_FALSE(StartUp::CarryOverEarlierConfiguration(appFile, QStringLiteral("Lumaresca")));
  EXPECT_EQ(ReadFile(appFile + QStringLiteral(".ZUR")), QByteArray("recursos 2.0"));
}

TEST_F(StartUpTest, RegistryValuesForTheUpdateCheck) {
  TZULApp app;
  app.SetAppName(QStringLiteral("Lumaresca prueba"));
  // Takes the application file path without its extension; ZULFileName is stored with .ZUL added
  // to it.
  StartUp::WriteStartUpRegistryValues(app, QStringLiteral("/opt/lumaresca/lumapro"),
                                      QStringLiteral("/opt/lumaresca/ZULLumaresca2014EXT"));
  TRegistryStore& reg = app.GetAppRegister();
  const QString key = app.AppRegisterKey();
  EXPECT_EQ(reg.ReadString(key, QStringLiteral("ExeFileName")), QStringLiteral("/opt/lumaresca/lumapro"));
  EXPECT_EQ(reg.ReadString(key, QStringLiteral("ZULFileName")),
            QStringLiteral("/opt/lumaresca/ZULLumaresca2014EXT.ZUL"));
  EXPECT_FALSE(reg.ReadString(key, QStringLiteral("ExeBuild")).isEmpty());
  // The save counter is copied from the application. The date and generator ID are only checked
  // for presence.
  EXPECT_EQ(reg.ReadInteger(key, QStringLiteral("ZULFileSaveCounter")), app.SaveCounter());
  EXPECT_TRUE(reg.ValueExists(key, QStringLiteral("ZULFileDate")));
  EXPECT_TRUE(reg.ValueExists(key, QStringLiteral("ZULFileGeneratorID")));
}

}  // namespace
