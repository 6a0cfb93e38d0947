#include "services/online/AutomaticUpdate.h"

#include "services/online/UpdateSettings.h"

TUpdateOutcome RunAutomaticUpdate(TRegistryStore& registry, const QString& appName, const QString& title,
                                  const QDateTime& now) {
  TZULUpdate update(registry, appName, UpdateSettings::ServiceUrl());
  bool firstTime = false;
  if (!ZULUpdate::Due(update.LastConnect(), UpdateSettings::Days(), now, firstTime)) return {};
  TUpdateProcedureOptions options;
  options.askFirstTime = firstTime;
  options.askBeforeUpdate = UpdateSettings::AlertOnUpdate();
  options.queryType = QStringLiteral("INFO_AUTO");
  options.reportUpToDate = firstTime;
  options.title = title;
  options.updaterPath = UpdateSettings::UpdaterPath();
  return RunUpdateProcedure(update, options);
}

Seam<TAutomaticUpdate>& AutomaticUpdateSeam() {
  static Seam<TAutomaticUpdate> seam("AutomaticUpdate");
  return seam;
}
