/*
 * Opens the configuration windows modally over the open database. After the company and
 * main-window settings, the background form reapplies its settings. The main-window settings also
 * store a changed window style in the INI file.
 */
#include "ui/shell/SettingsCommands.h"

#include <QDialog>

#include "platform/core/Dialogs.h"
#include "platform/core/IniFile.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/databases/TZULDataBases.h"
#include "shell/parameters/TParametrosApp.h"
#include "ui/options/TFRMOpciones.h"
#include "ui/shell/TCCFRMConfDatosEmpresa.h"
#include "ui/shell/TCCFRMConfMenuLevel0Ext.h"
#include "ui/shell/TCCFRMConfMoneda.h"
#include "ui/shell/TZULAppPaintBackGroundForm.h"

namespace SettingsCommands {

void ConfigureCompany(TZULAppPaintBackGroundForm& background, QWidget* parent) {
  TCCFRMConfDatosEmpresa company(AppConfig().DataBase(), parent);
  RunModal(company);
  // This runs whatever the window returned, so the background is refreshed even after a cancel.
  background.ApplySettings();
}

void ConfigureCurrency(QWidget* parent) {
  TCCFRMConfMoneda currency(AppConfig().DataBase(), parent);
  RunModal(currency);
}

void ConfigureMainWindow(TZULAppPaintBackGroundForm& background, const QString& title, bool allowsMdi,
                         bool mdi, QWidget* parent) {
  TZULAppConfig& config = AppConfig();
  const TParametrosApp& app = ParametrosApp(config.DataBase());
  const TCompanyLook look{app.GetString(QStringLiteral("EmpresaNombre"), QString()),
                          app.GetString(QStringLiteral("EmpresaLogo"), QString())};
  // The company's name and logo are passed only while connected; otherwise the look is null.
  TCCFRMConfMenuLevel0Ext settings(Parametres(), config.IniFile(), config.IsConnected() ? &look : nullptr,
                                   title, allowsMdi, mdi, parent);
  const bool accepted = RunModal(settings) == QDialog::Accepted;
  // The INI file is saved even when the window is cancelled, so whatever the window left in it is
  // kept.
  config.DataBases().SaveIniFile();
  if (!accepted) return;
  background.ApplySettings();
  if (settings.MdiChosen() != mdi) {
    // Only a changed style is written, under section INIT and key MDI. The file is saved again
    // because the first save came before this write.
    config.IniFile().WriteBool(QStringLiteral("INIT"), QStringLiteral("MDI"), settings.MdiChosen());
    config.DataBases().SaveIniFile();
    Dialogs::Notify(ccTranslate(1003), TDialogIcon::Information);
  }
}

void Options(QWidget* parent) {
  TFRMOpciones options(AppConfig().DataBase(), parent);
  RunModal(options);
}

}  // namespace SettingsCommands
