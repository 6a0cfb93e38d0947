#pragma once
// The edition the rules run for. One code base serves both programs: the full
// edition, and the lite edition, which issues receipts and has no report cards,
// attendance, incidents or settlements. The program's wiring says which before the
// rules are registered; it is fixed for the life of the program.

#include <array>

namespace RulesEdition {

// False (the full edition) until the wiring says otherwise.
bool Lite();
void SetLite(bool lite);

// The data objects that only the full edition has: incidents (193), report cards
// (296), grades (300), absences (302), settlement headers (348) and lines (349).
// In the lite edition no rule answers their events.
inline constexpr std::array<int, 6> kFullOnlyDataObjects = {193, 296, 300, 302, 348, 349};

// The registered procedures of report cards, attendance and settlements, which the
// lite edition does not register.
inline constexpr std::array<const char*, 5> kFullOnlyProcedures = {
    "CAMBIO_BLOQUEADO_BOLETIN", "IMPORTAR_FORMATO_BOLETIN", "FALTAS_NUEVA_FALTA", "FALTAS_BORRA_FALTA",
    "GENERAR_LIQUIDACIONES"};

}  // namespace RulesEdition
