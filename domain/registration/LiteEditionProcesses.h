#pragma once
// The process windows and procedures the lite edition leaves out, stated once: the
// registration table, the process cores, the program's wiring (which drops these
// windows) and the lite application file all read them.

#include <QLatin1StringView>
#include <QString>
#include <array>
#include <cstddef>

#include "domain/attendance/AttendanceCores.h"
#include "domain/registration/SchoolProcessCores.h"
#include "domain/reportcards/ReportCardCores.h"

namespace RulesEdition {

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
