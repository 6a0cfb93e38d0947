/*
 * Holds the application pointer in a function-local static registered with ProcessSlots as
 * "RulesApp" on first use; Get and Set share it.
 */
#include "domain/dispatch/RulesApp.h"

#include "platform/core/ProcessSlots.h"

namespace {
TZULApp*& App() {
  static TZULApp* app = nullptr;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("RulesApp", app)};
  return app;
}
}  // namespace

namespace RulesApp {

TZULApp* Get() { return App(); }

void Set(TZULApp* app) { App() = app; }

}  // namespace RulesApp
