/*
 * Runs the update-settings dialog modally and then acts on its outcome. Depending on the outcome,
 * it opens a download page, or starts the updater detached and then ends the program.
 */
#include "ui/shell/UpdateCommands.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "platform/core/Exceptions.h"
#include "platform/zul/TZULApp.h"
#include "platform/zul/windows/ModalRunner.h"
#include "services/online/ZULUpdate.h"
#include "shell/catalogue/CCTranslate.h"
#include "shell/config/TZULAppConfig.h"
#include "ui/online/TFRMConfigZULUpdate.h"

namespace UpdateCommands {

void Configure(const QString& title, QWidget* parent, const TEndProgram& endProgram) {
  TZULApp& app = AppConfig().App();
  TFRMConfigZULUpdate settings(app.GetAppRegister(), app.GetAppName(), title, parent);
  RunModal(settings);
  ApplyOutcome(settings.Outcome(), endProgram);
}

void ApplyOutcome(const TUpdateOutcome& outcome, const TEndProgram& endProgram) {
  if (outcome.kind == TUpdateOutcome::TKind::OpenPage) QDesktopServices::openUrl(QUrl(outcome.target));
  // Every outcome other than StartUpdater stops here; an OpenPage outcome has already opened its
  // page above.
  if (outcome.kind != TUpdateOutcome::TKind::StartUpdater) return;
  // If the updater cannot start, an exception is thrown before endProgram runs, so the program
  // keeps running.
  if (!QProcess::startDetached(outcome.target, outcome.args)) throw Exception(ccTranslate(2003));
  endProgram();
}

}  // namespace UpdateCommands
