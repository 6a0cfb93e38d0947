/*
 * Opens the database chooser and the database users and permissions editor as modal dialogs over
 * the given parent. It also reports whether the users editor may be offered, which needs both a
 * live connection and administrator rights in the database passwords.
 */
#include "App/CodiComu/windows/DataBaseCommands.h"

#include "App/CodiComu/config/TZULAppConfig.h"
#include "App/CodiComu/users/TZULPasswordsDataBase.h"
#include "App/CodiComu/windows/TFRMSelEmpresa.h"
#include "App/CodiComu/windows/TccFRMPasswords.h"
#include "platform/zul/windows/ModalRunner.h"

namespace DataBaseCommands {

void SelectDataBase(QWidget* parent) {
  TZULAppConfig& config = AppConfig();
  TFRMSelEmpresa selection(config.DataBases(), config.Files(), config, parent);
  RunModal(selection);
}

void EditUsers(QWidget* parent) {
  TccFRMPasswords users(AppConfig().DataBasePasswords(), parent);
  RunModal(users);
}

bool UsersAvailable() {
  return AppConfig().IsConnected() && AppConfig().DataBasePasswords().IsAdministrator();
}

}  // namespace DataBaseCommands
