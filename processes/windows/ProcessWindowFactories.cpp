#include "processes/windows/ProcessWindowFactories.h"

#include "processes/windows/TProcessDialog.h"

// One line per window, for example:
//   ProcessWindows::Register(QStringLiteral("AUTOFACTURAR"), ProcessDialogFactory<TFRMGenerarFacturas>());
// None of the windows of processes/ is built yet: their procedures say so when used.
void RegisterProcessWindowFactories() {}
