#pragma once
// The rules of the settlement forms: a header's lines go with it, a line's amount
// follows its price and units, and the header's total follows its lines.

namespace SettlementRules {

void RegisterRules();

}  // namespace SettlementRules
