/*
 * Implements the single process-wide configuration. The constructor creates the application and
 * database objects and registers them as the main application and the default database. Init runs
 * the start-up steps, and ConnectDataBase, SetConnected and CloseConnection open and close the
 * company database, telling the main window through the stored events. AppConfig creates the
 * instance lazily in a function-local static, and FreeAppConfig destroys it.
 */
#include "shell/config/TZULAppConfig.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Exceptions.h"
#include "platform/core/IniFile.h"
#include "platform/core/ProcessSlots.h"
#include "platform/os/ExecutableFolder.h"
#include "platform/os/TRegistryStore.h"
#include "platform/zul/DefaultDataBase.h"
#include "platform/zul/TDataBaseZUL.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/TTreeZUL.h"
#include "platform/zul/TZULApp.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/catalogue/TLocalization.h"
#include "shell/config/StartUp.h"
#include "shell/config/TZULMenuForm.h"
#include "shell/databases/AccessConnection.h"
#include "shell/databases/DataBaseVersions.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/parameters/TParametrosApp.h"
#include "shell/progress/Progress.h"
#include "shell/progress/TProgressScope.h"
#include "shell/resources/ResourceFile.h"
#include "shell/users/DataBaseUserRights.h"
#include "shell/users/PasswordsConnection.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "shell/users/TZULPasswordsZULApp.h"

#include <QFileInfo>
#include <exception>

namespace {

// The INI section and key that remember the section name of the last company database opened.
const QString kInit = QStringLiteral("INIT");
const QString kDefaultCompany = QStringLiteral("EmpresaPorDefecto");

std::unique_ptr<TZULAppConfig>& Instance() {
  static std::unique_ptr<TZULAppConfig> config;
  // The slot registration is made once, at the first call, and names the same pointer that
  // AppConfig fills.
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("AppConfig", config)};
  return config;
}

}  // namespace

TZULAppConfig::TZULAppConfig()
    : TableList(DefaultRightsTables()),
      m_app(std::make_unique<TZULApp>()),
      m_db(std::make_unique<TDataBaseZUL>()) {
  // The main application and the default database point at objects this instance owns, so they
  // remain valid only while it lives.
  TZULApp::SetMain(m_app.get());
  m_app->SetDefaultDB(m_db.get());
  DefaultDataBase::Set(m_db.get());
}

TZULAppConfig::~TZULAppConfig() {
  // The default database is cleared only if it is still ours, so one set by another owner is left
  // alone.
  if (DefaultDataBase::Get() == m_db.get()) DefaultDataBase::Set(nullptr);
}

bool TZULAppConfig::Init(TZULMenuForm* menu, const QString& title, TRegisterLibrary registerLibrary,
                         int appVersion, int dataBaseVersion, const QString& dataBaseAppName) {
  // Init can run again: the application is closed first, and the resource flag is reset so that
  // Finish will not save defaults if loading fails this time.
  m_app->CloseApp();
  m_resourcesRead = false;
  ApplicationName = title;
  AppVersion = appVersion;
  m_files.DataBaseVersion = dataBaseVersion;
  m_files.DataBaseAppNameValue = dataBaseAppName;
  m_app->SetAppName(title);
  Dialogs::SetAppTitle(title);

  // A damaged registry store or language file is shown once and the start-up goes on,
  // in Spanish when the chosen language could not be taken.
  StartUp::SetAsideDamagedRegistry();
  const QString exeFolder =
      m_files.ExecutableFolder.isEmpty() ? ExecutableFolder::Path() : m_files.ExecutableFolder;
  // The language file's base name comes from the executable, so "/x/lumapro.exe" gives "lumapro".
  m_localization =
      std::make_unique<TLocalization>(title, LanguageFolder.isEmpty() ? exeFolder : LanguageFolder,
                                      QFileInfo(ExecutableFile).completeBaseName());
  try {
    m_localization->InitLocalization();
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    Dialogs::Current().Notify(Dialogs::AppTitle(), e.Message(), TDialogIcon::Warning);
  }

  m_menu = menu;
  // The handlers test m_menu each time they run, so once Finish has cleared it they do nothing.
  SetConnectionEvents({[this] {
                         if (m_menu) m_menu->BeforeConnect();
                       },
                       [this] {
                         if (m_menu) m_menu->AfterConnect();
                       },
                       [this] {
                         if (m_menu) m_menu->CloseChildForms();
                       },
                       [this] {
                         if (m_menu) m_menu->AfterDisconnect();
                       }});
  try {
    // The database list is opened before the window settings are loaded; settings that fail to
    // load end Init with false.
    DataBases();
    if (m_menu && !m_menu->LoadWindowSettings()) return false;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    Dialogs::Current().Notify(Dialogs::AppTitle(), ccTranslate(1591) + QStringLiteral("\n\n") + e.Message(),
                              TDialogIcon::Warning);
  }

  {
    TProgressScope progress(ccTranslate(1592), QStringLiteral("..."));
    // The application steps run whatever happened to the ones before; the last
    // error then ends Init.
    std::exception_ptr pending;
    // Each step sets the progress and runs its body, keeping only the latest exception, so an
    // earlier one is overwritten by a later one.
    const auto step = [&pending](int text, int percent, const std::function<void()>& body) {
      try {
        SetProgress(ccTranslate(text), percent);
        body();
      } catch (...) {
        pending = std::current_exception();
      }
    };
    // The result is ignored: with no file, the application held before stays.
    step(1593, 5, [this] { StartUp::DoReadZULAppFile(*m_app, AppFileName); });
    step(1594, 10, [this] {
      if (!m_app->ZULBPLLoaded()) m_app->LoadBPL();
    });
    step(1595, 30, [this] { m_app->Tree().SetRealTree(false); });
    step(1596, 60, [this, registerLibrary] {
      if (registerLibrary) registerLibrary(m_app->Procedures());
    });
    // If LoadResources throws, m_resourcesRead stays false, so Finish will not save over the file.
    step(1597, 80, [this] { m_resourcesRead = LoadResources(ResourcesBase(), &Parametres()); });
    // A step error leaves Init here, after all five steps have run but before any database is
    // connected or registry value written.
    if (pending) std::rethrow_exception(pending);

    SetProgress(ccTranslate(1598), 90);
    try {
      TZULDataBases& list = DataBases();
      const QString section = list.GetIniFile().ReadString(kInit, kDefaultCompany);
      // An empty value passes -1, which ConnectDataBase treats as out of range: it deletes the key
      // and opens nothing.
      ConnectDataBase(section.isEmpty() ? -1 : list.IndexOfSection(section));
    } catch (const EAbort&) {
    } catch (const Exception& e) {
      Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    }
    try {
      StartUp::WriteStartUpRegistryValues(*m_app, ExecutableFile, AppFileName);
    } catch (const Exception& e) {
      Dialogs::Current().Error(Dialogs::AppTitle(), e.Message());
    }
  }
  return StartUp::CheckZULFileValidNode(*m_app, RootNodeName);
}

bool TZULAppConfig::Init(TZULMenuForm* menu) {
  // The six-argument Init reassigns the same fields from these values.
  return Init(menu, ApplicationName, RegisterLibrary, AppVersion, m_files.DataBaseVersion,
              m_files.DataBaseAppNameValue);
}

void TZULAppConfig::Finish() {
  m_menu = nullptr;  // the window is going; nothing below may call it
  // Resources that were never read are the defaults: saving them would put them
  // over the person's reports, views and filters.
  if (m_resourcesRead) SaveResources(ResourcesBase(), &Parametres());
  // The close events fire now that m_menu is null, so they reach no window.
  SetConnected(false);
  if (m_app->ZULBPLLoaded()) m_app->UnLoadBPL();
  m_app->CloseApp();
}

TZULDataBases& TZULAppConfig::DataBases() {
  if (!m_dataBases) {
    // The same folder fallback as Init: the executable's folder when none is configured.
    const QString base =
        m_files.ExecutableFolder.isEmpty() ? ExecutableFolder::Path() : m_files.ExecutableFolder;
    m_dataBases = std::make_unique<TZULDataBases>(IniFileName(), base);
    // The INI is opened and kept open here, and IniFile() relies on this.
    m_dataBases->GetIniFile();  // opened at the first access and kept open
  }
  return *m_dataBases;
}

TIniFile& TZULAppConfig::IniFile() {
  // IniFile() never creates the list itself; before DataBases() has been called it throws.
  if (!m_dataBases) {
    throw Exception(
        QStringLiteral("El archivo de configuración «%1» no se ha abierto todavía").arg(IniFileName()));
  }
  return m_dataBases->GetIniFile();
}

TZULPasswordsZULApp& TZULAppConfig::AppPasswords() {
  if (!m_appPasswords) {
    // The registry key is taken from ApplicationName at the first call; a later change of the name
    // does not move it.
    m_appPasswords = std::make_unique<TZULPasswordsZULApp>(TRegistryStore::User(),
                                                           TRegistryStore::AppKey(ApplicationName));
    m_appPasswords->SetObjectName(ApplicationName);
  }
  return *m_appPasswords;
}

TZULPasswordsDataBase& TZULAppConfig::DataBasePasswords() {
  if (!m_dbPasswords) {
    m_dbPasswords = std::make_unique<TZULPasswordsDataBase>();
    m_dbPasswords->SetDataBase(m_db.get());
  }
  return *m_dbPasswords;
}

bool TZULAppConfig::IsConnected() const { return m_db->IsOpen(); }

void TZULAppConfig::SetConnected(bool connected) {
  // Nothing happens when the connection is already in the requested state.
  if (connected == IsConnected()) return;
  if (!connected) {
    CloseConnection();
    return;
  }
  // Reconnecting uses the last record ConnectDataBase accepted; unlike ConnectDataBase, it fires
  // only AfterConnect.
  if (m_current.Archivo.isEmpty()) throw Exception(ccTranslate(1609));
  ConnectAccessDataBaseEx(*m_db, m_current.Archivo, m_readOnly, m_current.SystemDataBase,
                          DataBasePasswords().CurrentUser().name, DataBasePasswords().CurrentUser().password);
  InstallUserRights(*m_db, DataBasePasswords());
  if (m_events.AfterConnect) m_events.AfterConnect();
}

void TZULAppConfig::CloseConnection() {
  // Nothing happens, and no event fires, when no database is open.
  if (!m_db->IsOpen()) return;
  if (m_events.BeforeDisconnect) m_events.BeforeDisconnect();
  m_db->Close();
  if (m_events.AfterDisconnect) m_events.AfterDisconnect();
}

void TZULAppConfig::ConnectDataBase(int index) {
  // Asking for the index already open does nothing; otherwise the old connection closes and the
  // state is reset first, so a later failure leaves nothing open and the index at -1.
  if (index == m_currentIndex && IsConnected()) return;
  TProgressScope progress(ccTranslate(1600), ccTranslate(1601));
  CloseConnection();
  m_current = TZULDataBase();
  m_currentIndex = -1;
  m_readOnly = false;

  TZULDataBases& list = DataBases();
  // An out-of-range index, -1 included, forgets the remembered default and saves the INI.
  if (index < 0 || index >= list.DataBaseCount()) {
    list.GetIniFile().DeleteKey(kInit, kDefaultCompany);
    list.SaveIniFile();
    return;
  }
  TZULDataBase record = list.ReadDataBase(index);

  // Only a file of this program's current version is opened; an older one is left to
  // the selection window, which offers the import.
  if (!m_files.MastersFolder.isEmpty() && !m_files.MastersMask.isEmpty()) {
    const int version = CheckDataBaseVersion(m_files, record.Archivo, m_files.DataBaseVersion, true, false);
    if (version != m_files.DataBaseVersion) throw EAbort();
  }

  TZULPasswordsDataBase& passwords = DataBasePasswords();
  passwords.SetRightsTables(TableList);
  bool needLogin = false;
  {
    TProgressScope users(QStringLiteral("Usuarios"), ccTranslate(1602));
    if (!ConnectAccessDataBaseWithPasswords(record, passwords, needLogin, true))
      throw Exception(ccTranslate(1609));
  }

  SetProgress(ccTranslate(1603), 50);
  // The default is remembered only after the login has succeeded.
  list.GetIniFile().WriteString(kInit, kDefaultCompany, list.SectionName(index));
  list.SaveIniFile();
  m_currentIndex = index;
  m_current = record;
  passwords.SetDataBase(m_db.get());
  passwords.SetObjectName(record.Nombre);
  // The database is read-only only when a login was needed and that user's rights say read-only.
  m_readOnly = needLogin && passwords.ReadOnly();

  if (m_events.BeforeConnect) m_events.BeforeConnect();
  // A name and password are passed only when the database requires a login.
  ConnectAccessDataBaseEx(*m_db, record.Archivo, m_readOnly, record.SystemDataBase,
                          needLogin ? passwords.CurrentUser().name : QString(),
                          needLogin ? passwords.CurrentUser().password : QString());
  // Schema upkeep runs before the user's rights are installed.
  if (SchemaUpkeep) SchemaUpkeep(*m_db);
  InstallUserRights(*m_db, passwords);
  DefaultDataBase::Set(m_db.get());
  ParametrosApp(*m_db).NotifyParametersChanged();
  if (m_events.AfterConnect) m_events.AfterConnect();
}

void TZULAppConfig::CheckDataBaseAdministrator(const TZULDataBase& database, const QString& actionText) {
  ::CheckDataBaseAdministrator(database, actionText);
}

TZULAppConfig& AppConfig() {
  // The instance is created at the first call; after FreeAppConfig, the next call makes a new one.
  if (!Instance()) Instance() = std::make_unique<TZULAppConfig>();
  return *Instance();
}

// Destroying the instance runs its destructor, which clears the default database if it is still
// ours.
void FreeAppConfig() { Instance().reset(); }
