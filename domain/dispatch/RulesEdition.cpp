/*
 * Holds the lite flag in a function-local static, false until SetLite, registered with
 * ProcessSlots as "RulesEdition" on first use; Lite and SetLite share it.
 */
#include "domain/dispatch/RulesEdition.h"

#include "platform/core/ProcessSlots.h"

namespace RulesEdition {

namespace {

bool& LiteFlag() {
  static bool lite = false;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("RulesEdition", lite)};
  return lite;
}

}  // namespace

bool Lite() { return LiteFlag(); }

void SetLite(bool lite) { LiteFlag() = lite; }

}  // namespace RulesEdition
