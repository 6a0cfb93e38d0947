#pragma once
// Every process window of the rules, once: what REGISTER_LIBRARY registers as a
// procedure that opens a window, what Launchers finds by name, the cores that
// ProcessCores offers and what the lite edition leaves out (RulesEdition) all come
// from this list.

#include <vector>

#include "rules/TProcessDefinition.h"

namespace ProcessCatalogue {

// In the order of the framework's registration table.
const std::vector<TProcessDefinition>& All();

}  // namespace ProcessCatalogue
