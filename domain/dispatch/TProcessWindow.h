#pragma once
// A process window as the launching procedures see it: built by the factory its
// folder registered under the procedure's name, with what the launch hands it,
// shown modally once and then freed.

#include <QString>
#include <QVariantMap>

#include "platform/zul/TProcedureContext.h"

// What a launch hands the window it opens.
struct TProcessLaunch {
  QString procedure;          // the procedure that opens it ("AUTOFACTURAR")
  QString caption;            // the window's caption
  TProcedureContext context;  // the calling form, query, grid and dataset
  QVariantMap arguments;      // what the window's spec reads for it (see TProcessWindowSpec)
};

class TProcessWindow {
public:
  virtual ~TProcessWindow() = default;
  // Shows the window modally; true when it closed with OK.
  virtual bool ShowModal() = 0;
};
