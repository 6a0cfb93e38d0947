#pragma once
// One process as the program offers it, stated in one place next to its core: the
// registered procedure a data form calls to open its window (the window's caption, its
// launch checks, what it is handed), that procedure's row in the registration table,
// and the headless core that lumatool runs under the same name. ProcessCatalogue.cpp
// lists every process; the window factory is registered by the windows' own folder.

#include <QString>
#include <optional>

#include "domain/dispatch/ProcessCores.h"
#include "domain/dispatch/TProcessWindowSpec.h"

struct TProcessDefinition {
  // window.procedure is the process's name (a constant next to its core).
  TProcessWindowSpec window;
  // The registered procedure's description (empty: none) and whether it goes to the
  // registry handed to REGISTER_LIBRARY instead of the application's own.
  QString description = {};
  bool direct = false;
  // The core run by name without the window; the catalogue gives it the process's name.
  std::optional<TProcessCore> core = std::nullopt;
};
