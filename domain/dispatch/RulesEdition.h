#pragma once
// The edition the rules run for. One code base serves both programs: the full
// edition, and the lite edition, which issues receipts and has no report cards,
// attendance, incidents or settlements. The program's wiring says which before the
// rules are registered; it is fixed for the life of the program.
//
// What the lite edition leaves out is stated once: the data objects here, the process
// windows and procedures in LiteEditionProcesses.h.

#include <array>

#include "domain/dispatch/DataObjects.h"

namespace RulesEdition {

// False (the full edition) until the wiring says otherwise.
bool Lite();
void SetLite(bool lite);

// The data objects that only the full edition has: incidents, report cards and their
// grades, absences, settlement headers and lines. In the lite edition no rule
// answers their events.
inline constexpr std::array<int, 6> kFullOnlyDataObjects = {
    DataObjects::kIncidencias,      DataObjects::kBoletines,     DataObjects::kNotasBoletin,
    DataObjects::kFaltasAsistencia, DataObjects::kLiquidaciones, DataObjects::kLineasLiquidacion};

}  // namespace RulesEdition
