#pragma once
// The update check after start-up: every "ZULUpdate_Dias" days since the last
// contact. The first time it asks once whether to go online (No by default) and keeps
// the answer in the settings: No stores "never". The desktop plugs it in
// (`AutomaticUpdateSeam`) and the main window runs it at its first activation, so
// that no other program or test reaches the network on its own.

#include <QString>
#include <functional>

#include "platform/core/Seam.h"
#include "services/online/ZULUpdate.h"

class TRegistryStore;

// Runs the automatic check for the application now when it is due.
TUpdateOutcome RunAutomaticUpdate(TRegistryStore& registry, const QString& appName, const QString& title,
                                  const QDateTime& now = QDateTime::currentDateTime());

using TAutomaticUpdate = std::function<TUpdateOutcome()>;
Seam<TAutomaticUpdate>& AutomaticUpdateSeam();
