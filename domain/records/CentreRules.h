#pragma once
// The rules of the centres' form.

namespace CentreRules {

// Registers the centres' rule: deleting a centre, after a question that defaults to
// No, takes everything of it but its teachers (the current centre is reloaded after
// the deletion by CurrentCentre's rule).
void RegisterRules();

}  // namespace CentreRules
