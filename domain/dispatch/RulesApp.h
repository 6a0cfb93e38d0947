#pragma once
// The framework's application object that REGISTER_LIBRARY keeps, for the rules
// that open its forms. The rules receive the database they work on from their caller
// (domain/dispatch/RuleDataBase.h), never through this object.

class TZULApp;

namespace RulesApp {

TZULApp* Get();  // nullptr before REGISTER_LIBRARY ran
void Set(TZULApp* app);

}  // namespace RulesApp
