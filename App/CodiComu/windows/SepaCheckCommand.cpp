/*
 * Runs the SEPA data check on the connected database and shows its result lines in a modal report;
 * the report's acceptance is handed back to the check as the callback's answer. Without a
 * connection it returns false, and the due variant then beeps.
 */
#include "App/CodiComu/windows/SepaCheckCommand.h"

#include <QApplication>
#include <QDialog>

#include "App/CodiComu/config/TZULAppConfig.h"
#include "App/CodiComu/windows/TFRMResultadoProcceso.h"
#include "platform/zul/windows/ModalRunner.h"
#include "rules/SepaDataCheck.h"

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
