#pragma once
// The process windows that data forms open through their procedures, by procedure
// name. Each folder of windows registers its factories in one place (for example
// apps/desktop/ProcessWindowFactories.cpp); a launch whose window has no
// factory yet raises an error naming it.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "domain/dispatch/TProcessWindow.h"
#include "domain/dispatch/TProcessWindowSpec.h"

using TProcessWindowFactory = std::function<std::unique_ptr<TProcessWindow>(const TProcessLaunch& launch)>;

namespace ProcessWindows {

// Names compare without regard to case.
void Register(const QString& procedure, TProcessWindowFactory factory);
void Unregister(const QString& procedure);
bool IsRegistered(const QString& procedure);
QStringList Registered();
void Clear();

// Builds the window of the row's procedure. Raises "La ventana «caption»
// (procedure) todavía no está disponible" when no factory is registered or the
// factory builds nothing.
std::unique_ptr<TProcessWindow> Create(const TProcessWindowSpec& spec, const TProcessLaunch& launch);

// The whole launch from the calling context: the row's checks, the window built,
// shown modally and freed, then the calling query re-run (after OK, or always).
void Launch(const TProcessWindowSpec& spec);

}  // namespace ProcessWindows
