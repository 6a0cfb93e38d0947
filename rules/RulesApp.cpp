/*
 * Holds the one application pointer that Set stores and Get returns.
 */
#include "rules/RulesApp.h"

namespace {
TZULApp* g_app = nullptr;
}

namespace RulesApp {

TZULApp* Get() { return g_app; }

void Set(TZULApp* app) { g_app = app; }

}  // namespace RulesApp
