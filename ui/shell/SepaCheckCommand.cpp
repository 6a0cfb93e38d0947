#include "ui/shell/SepaCheckCommand.h"

#include <QApplication>
#include <QDialog>

#include "domain/sepa/SepaDataCheck.h"
#include "platform/zul/windows/ModalRunner.h"
#include "shell/config/TZULAppConfig.h"
#include "ui/widgets/TFRMResultadoProcceso.h"

namespace SepaCheckCommand {

bool CheckSepaData(QWidget* parent) {
  TZULAppConfig& config = AppConfig();
  if (!config.IsConnected()) return false;
  return SepaDataCheck::RunSepaDataCheck(config.DataBase(), [parent](const QStringList& lines) {
    TFRMResultadoProcceso report(parent);
    report.SetLines(lines);
    return RunModal(report) == QDialog::Accepted;
  });
}

void CheckSepaDataIfDue(QWidget* parent) {
  if (SepaDataCheck::IsSepaCheckDue(AppConfig().DataBase()) && !CheckSepaData(parent)) QApplication::beep();
}

}  // namespace SepaCheckCommand
