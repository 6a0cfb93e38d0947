#pragma once
// The rules of the groups' form.

namespace GroupRules {

// Registers the groups' rules: an inactive group cannot be edited.
void RegisterRules();

}  // namespace GroupRules
