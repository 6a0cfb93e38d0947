#pragma once
// Every process window of the rules, once: what REGISTER_LIBRARY registers as a
// procedure that opens a window, what Launchers finds by name and the cores that
// ProcessCores offers all come from this list.

#include <vector>

#include "domain/dispatch/TProcessDefinition.h"

namespace ProcessCatalogue {

// In the order of the framework's registration table.
const std::vector<TProcessDefinition>& All();

// Registers every process core of the rules: the bank-data check (SepaDataCheck), the
// cores of the process windows above, the report-card lock and format copy
// (ReportCardCores); and which of them the lite edition leaves out.
void RegisterCores();

}  // namespace ProcessCatalogue
