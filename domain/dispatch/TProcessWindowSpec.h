#pragma once
// What a process window needs before it opens, and what its launch hands it. One
// spec per procedure name (its TProcessDefinition); the window itself comes from the factory
// registered under the same name.

#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/zul/TProcedureContext.h"

struct TLaunchChecks {
  // A current centre is required; checked before anything else (raises).
  bool currentCentre = false;
  // Nothing happens without a calling grid.
  bool grid = false;
  // The calling query's record is required: nothing happens without a calling
  // query, and an empty one raises this text. Empty: not required.
  QString noRecordMessage;

  // A calling grid, and with `currentCentre` a current centre before it.
  static TLaunchChecks OnGrid(bool currentCentre = false) {
    TLaunchChecks checks;
    checks.grid = true;
    checks.currentCentre = currentCentre;
    return checks;
  }
};

struct TProcessWindowSpec {
  QString procedure;  // the registered procedure that opens it
  QString caption;    // the window's caption, named when the window is not available
  TLaunchChecks checks;
  // The calling query is re-run after the window closes: only after OK, or always.
  bool refreshAlways = false;
  // What the window is handed besides the context (empty: nothing).
  std::function<QVariantMap(const TProcedureContext& context)> arguments;
};
