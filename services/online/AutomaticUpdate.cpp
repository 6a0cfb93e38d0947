/*
 * Decides whether the automatic check is due and asks the one-time question when no contact has
 * been recorded. The rest goes to RunUpdateProcedure, with options read from the settings.
 */
#include "services/online/AutomaticUpdate.h"

#include "platform/core/Dialogs.h"
#include "services/online/UpdateSettings.h"
#include "shell/catalogue/CCTranslate.h"

TUpdateOutcome RunAutomaticUpdate(TRegistryStore& registry, const QString& appName, const QString& title,
                                  const QDateTime& now) {
  TZULUpdate update(registry, appName, UpdateSettings::ServiceUrl());
  bool firstTime = false;
  // Due sets firstTime when no last contact is stored, and a Days of 0 ends the check here.
  if (!ZULUpdate::Due(update.LastConnect(), UpdateSettings::Days(), now, firstTime)) return {};
  // Asked once, and going online only when the person says so; the answer is kept.
  if (firstTime && !UpdateSettings::FirstTimeAnswered()) {
    const bool online = Dialogs::AskYesNo(ccTranslateFmt(2001, {title, title}), TDialogIcon::Question, dbNo);
    UpdateSettings::StoreFirstTimeAnswer(online);
    if (!online) return {};
  }
  TUpdateProcedureOptions options;
  options.askBeforeUpdate = UpdateSettings::AlertOnUpdate();
  options.queryType = QStringLiteral("INFO_AUTO");
  // Only the first check reports a copy that is up to date; later checks stay silent.
  options.reportUpToDate = firstTime;
  options.title = title;
  options.updaterPath = UpdateSettings::UpdaterPath();
  return RunUpdateProcedure(update, options);
}

Seam<TAutomaticUpdate>& AutomaticUpdateSeam() {
  static Seam<TAutomaticUpdate> seam("AutomaticUpdate");
  return seam;
}
