#pragma once
// The process windows that data forms open, one launch row per procedure name: what each
// needs before it opens and what it is handed (the windows of ProcessCatalogue).
// REGISTER_LIBRARY registers each name with a procedure that launches it
// (ProcessWindows::Launch).

#include <QString>
#include <vector>

#include "domain/dispatch/TProcessWindowSpec.h"

namespace Launchers {

// In the order of the framework's registration table.
const std::vector<TProcessWindowSpec>& Specs();
// The launch row of a procedure (names compare without regard to case); nullptr for none.
const TProcessWindowSpec* Find(const QString& procedure);

// Launches the window of `procedure` by its row; raises when there is none.
void Launch(const QString& procedure);

}  // namespace Launchers
