/*
 * Opens modal windows over the configured databases and the open database's users; each window
 * lives on the stack only while RunModal runs it.
 */
#include "ui/shell/DataBaseCommands.h"

#include "platform/zul/windows/ModalRunner.h"
#include "shell/config/TZULAppConfig.h"
#include "shell/users/TZULPasswordsDataBase.h"
#include "ui/shell/TFRMSelEmpresa.h"
#include "ui/users/TccFRMPasswords.h"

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
  // The connection is tested first, so the administrator test on the password store runs only
  // while connected.
  return AppConfig().IsConnected() && AppConfig().DataBasePasswords().IsAdministrator();
}

}  // namespace DataBaseCommands
