/*
 * Prepares what the program needs at start-up before any window is shown, acting only on the
 * objects passed in and on the current dialogs. It copies an edition's names and folder paths into
 * the configuration, loads the application file, and checks that the file's first root node
 * carries the expected name. It copies an earlier version's resource and INI files when this
 * program has none of its own. It sets a damaged registry store aside and records the file and
 * build details under the application's registry key. TZULAppConfig::Init calls the registry, load
 * and root-check functions in that order.
 */
#include "shell/config/StartUp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/os/ProgramFolders.h"
#include "platform/os/TFileVersionInfo.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/TZULAppFile.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TEdition.h"
#include "shell/config/TZULAppConfig.h"

namespace StartUp {

void ConfigureEdition(TZULAppConfig& config, const TEdition& edition, const QString& exeFolder) {
  const ProgramFolders::TFolders folders = ProgramFolders::For(exeFolder);
  // The user folders are prepared before any path below points into them.
  ProgramFolders::PrepareUserFolders(folders);
  const QDir programFiles(folders.files);
  const QDir data(folders.data);
  config.ApplicationName = edition.title;
  config.Description = edition.description;
  config.RootNodeName = edition.rootNodeName;
  config.AppVersion = edition.appVersion;
  // All three files share the edition's base name but sit in different folders: the application
  // file among the program files, the INI in the config folder and the resources in the data
  // folder.
  config.AppFileName = programFiles.filePath(edition.appFileBaseName);
  config.IniBaseName = QDir(folders.config).filePath(edition.appFileBaseName);
  config.ResourcesBaseName = data.filePath(edition.appFileBaseName);
  config.LanguageFolder = folders.data;
  TDataBaseFiles& files = config.Files();
  // Relative paths of the database list, the import's copies and the working folder
  // of the selection are taken from the person's data folder.
  files.ExecutableFolder = folders.data;
  // Company databases go under the person's data folder, while the masters stay among the program
  // files.
  files.DefaultDataDir = data.filePath(QStringLiteral("DATADIR"));
  files.MastersFolder = programFiles.filePath(QStringLiteral("MastersMDB"));
  files.MastersMask = edition.mastersMask;
  files.NewDataBaseMaskFileName = edition.newDataBaseMask;
  files.DataBaseAppNameValue = edition.dataBaseAppName;
  files.DataBaseVersion = edition.dataBaseVersion;
  config.TableList = edition.RightsTables();
  config.ExeStrings = edition.ExeStrings();
}

bool DoReadZULAppFile(TZULApp& app, const QString& appFile) {
  // `appFile` has no extension, so ".../X" becomes ".../X.ZUL".
  const QString path = appFile + QStringLiteral(".ZUL");
  // A missing file is not an error and shows no message: the caller keeps the application it
  // already holds.
  if (!QFileInfo::exists(path)) return false;
  try {
    app.SetAppFile(appFile);  // a damaged file leaves the application as it was
    return true;
  } catch (const Exception& e) {
    // Message 1507 is given the full path and the exception's text.
    Dialogs::Current().Error(Dialogs::AppTitle(), ccTranslateFmt(1507, {path, e.Message()}));
    return false;
  }
}

bool CheckZULFileValidNode(TZULApp& app, const QString& expected) {
  const QList<int> roots = app.Tree().RootNodes();
  // Having no roots passes the check, and so does an empty `expected`, which lets an empty
  // RootNodeName turn the check off.
  if (roots.isEmpty() || expected.isEmpty()) return true;
  const TTreeNodeZUL* root = app.Tree().FindNode(roots.first());
  // When the first root cannot be found, the empty text fails against a non-empty `expected` and
  // message 1611 is shown.
  const QString found = root ? root->text : QString();
  if (found.compare(expected, Qt::CaseInsensitive) == 0) return true;
  Dialogs::Current().Error(Dialogs::AppTitle(), ccTranslateFmt(1611, {expected, found}));
  return false;
}

bool CarryOverEarlierConfiguration(const QString& appFile, const QString& title, const QString& iniFile) {
  const QString ownResources = appFile + QStringLiteral(".ZUR");
  // If our own resource file already exists, nothing is carried over, so a configuration the
  // person already has is never replaced.
  if (QFileInfo::exists(ownResources)) return false;
  const QString folder = QFileInfo(appFile).absolutePath();
  const struct {
    const char* baseName;
    const char* version;
  } earlier[] = {{"ZULLumaresca21", "2.1"}, {"ZULLumaresca20", "2.0"}};
  for (const auto& e : earlier) {
    const QString base = QDir(folder).filePath(QString::fromLatin1(e.baseName));
    const QString resources = base + QStringLiteral(".ZUR");
    // QFile::copy does not overwrite, so a failed copy simply moves on to the next candidate.
    if (!QFileInfo::exists(resources) || !QFile::copy(resources, ownResources)) continue;
    const QString ini = base + QStringLiteral(".INI");
    const QString ownIni = iniFile.isEmpty() ? appFile + QStringLiteral(".INI") : iniFile;
    if (QFileInfo::exists(ini)) {
      // The old INI is removed first because QFile::copy would refuse to write over it.
      QFile::remove(ownIni);
      QFile::copy(ini, ownIni);
    }
    Dialogs::Current().Notify(
        title,
        QString::fromUtf8(
            "SE HA DETECTADO UNA VERSIÓN ANTERIOR\n\nSe ha actualizado correctamente el archivo\nde "
            "configuración de la versión ") +
            QString::fromLatin1(e.version) + QStringLiteral(" a la ") + QStringLiteral("2.2") +
            QStringLiteral("\n\nAhora dispone de la misma configuración que tenía\nantes en ZUL-Lumaresca"),
        TDialogIcon::Information);
    // The INI copy is not checked; success is judged by the resource copy alone.
    return true;
  }
  return false;
}

void SetAsideDamagedRegistry() {
  try {
    // An empty report means the store was readable and nothing was moved.
    const QString report = TRegistryStore::SetAsideIfDamaged(TRegistryStore::UserFileName());
    if (!report.isEmpty()) Dialogs::Current().Notify(Dialogs::AppTitle(), report, TDialogIcon::Warning);
  } catch (const Exception& e) {
    Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
  }
}

void WriteStartUpRegistryValues(TZULApp& app, const QString& exeFile, const QString& appFile) {
  TRegistryStore& registry = app.GetAppRegister();
  const QString key = app.AppRegisterKey();
  // The file date is stored as ISO text, for example "2014-03-01T10:00:00".
  registry.WriteString(key, QStringLiteral("ZULFileDate"), app.FileDate().toString(Qt::ISODate));
  registry.WriteInteger(key, QStringLiteral("ZULFileSaveCounter"), app.SaveCounter());
  registry.WriteString(key, QStringLiteral("ZULFileGeneratorID"), app.GeneratorId());
  registry.WriteString(key, QStringLiteral("ExeBuild"), OwnVersionInfo().FileVersion);
  registry.WriteString(key, QStringLiteral("ExeFileName"), exeFile);
  registry.WriteString(key, QStringLiteral("ZULFileName"), appFile + QStringLiteral(".ZUL"));
}

}  // namespace StartUp
