#pragma once
// The framework's application object that REGISTER_LIBRARY keeps, for the rules
// that open its forms. The rules reach the database through
// DefaultDataBase::Required() (platform/zul), never through this object.

class TZULApp;

namespace RulesApp {

TZULApp* Get();  // nullptr before REGISTER_LIBRARY ran
void Set(TZULApp* app);

}  // namespace RulesApp
