/*
 * Runs the company, currency, main-window and options dialogs modally over the given parent. The
 * company and main-window settings reapply the painted background afterwards. The main-window
 * dialog gets the company name and logo only while connected, and it writes a change of window
 * style to the INI file and announces it.
 */
#include "App/CodiComu/windows/SettingsCommands.h"

#include <QDialog>

#include "App/CodiComu/CCTranslate.h"
#include "App/CodiComu/TParametrosApp.h"
#include "App/CodiComu/config/TZULAppConfig.h"
#include "App/CodiComu/database/TZULDataBases.h"
#include "App/CodiComu/windows/TCCFRMConfDatosEmpresa.h"
#include "App/CodiComu/windows/TCCFRMConfMenuLevel0Ext.h"
#include "App/CodiComu/windows/TCCFRMConfMoneda.h"
#include "App/CodiComu/windows/TZULAppPaintBackGroundForm.h"
#include "platform/core/Dialogs.h"
#include "platform/core/IniFile.h"
#include "platform/zul/TParametres.h"
#include "platform/zul/windows/ModalRunner.h"
#include "rules/windows/TFRMOpciones.h"

namespace SettingsCommands {

void ConfigureCompany(TZULAppPaintBackGroundForm& background, QWidget* parent) {
  TCCFRMConfDatosEmpresa company(parent);
  RunModal(company);
  background.ApplySettings();
}

void ConfigureCurrency(QWidget* parent) {
  TCCFRMConfMoneda currency(parent);
  RunModal(currency);
}

// mdi is the style the window uses now; allowsMdi and title go to the dialog unchanged.
void ConfigureMainWindow(TZULAppPaintBackGroundForm& background, const QString& title, bool allowsMdi,
                         bool mdi, QWidget* parent) {
  TZULAppConfig& config = AppConfig();
  TParametrosApp& app = ParametrosApp();
  // Name and logo are read from the application parameters, empty when unset; the dialog gets a
  // pointer to them only while connected, otherwise null.
  const TCompanyLook look{app.GetString(QStringLiteral("EmpresaNombre"), QString()),
                          app.GetString(QStringLiteral("EmpresaLogo"), QString())};
  TCCFRMConfMenuLevel0Ext settings(Parametres(), config.IniFile(), config.IsConnected() ? &look : nullptr,
                                   title, allowsMdi, mdi, parent);
  const bool accepted = RunModal(settings) == QDialog::Accepted;
  // The INI file is saved whether the dialog was accepted or cancelled, before the early return.
  config.DataBases().SaveIniFile();
  if (!accepted) return;
  background.ApplySettings();
  // The new style is only stored under INIT/MDI and announced; this function does not rebuild the
  // running window.
  if (settings.MdiChosen() != mdi) {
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
