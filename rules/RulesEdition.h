#pragma once
// The edition the rules run for. One code base serves both programs: the full
// edition, and the lite edition, which issues receipts and has no report cards,
// attendance, incidents or settlements. The program's wiring says which before the
// rules are registered; it is fixed for the life of the program.
//
// What the lite edition leaves out is stated here once: the rules, the process cores,
// the registration table and the program's wiring (which drops these process windows)
// all read it.

#include <QLatin1StringView>
#include <QString>
#include <array>
#include <cstddef>

#include "rules/AttendanceCores.h"
#include "rules/DataObjects.h"
#include "rules/ReportCardCores.h"
#include "rules/SchoolProcessCores.h"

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

// The process windows of attendance and settlements, which the lite edition leaves out.
inline constexpr std::array<QLatin1StringView, 3> kFullOnlyProcessWindows = {
    SchoolProcesses::kGenerarLiquidaciones, AttendanceCores::kFaltasNuevaFalta,
    AttendanceCores::kFaltasBorraFalta};

namespace Detail {
template <std::size_t N, std::size_t M>
constexpr std::array<QLatin1StringView, N + M> Join(const std::array<QLatin1StringView, N>& first,
                                                    const std::array<QLatin1StringView, M>& second) {
  std::array<QLatin1StringView, N + M> all{};
  for (std::size_t i = 0; i < N; ++i) all[i] = first[i];
  for (std::size_t i = 0; i < M; ++i) all[N + i] = second[i];
  return all;
}
}  // namespace Detail

// The registered procedures (and process cores) the lite edition does not register:
// the report cards' buttons and the windows above.
inline constexpr std::array<QLatin1StringView, 5> kFullOnlyProcedures =
    Detail::Join(std::array<QLatin1StringView, 2>{ReportCardCores::kCambioBloqueadoBoletin,
                                                  ReportCardCores::kImportarFormatoBoletin},
                 kFullOnlyProcessWindows);

// Whether `procedure` is one of kFullOnlyProcedures (without regard to case).
bool FullOnly(const QString& procedure);

}  // namespace RulesEdition
