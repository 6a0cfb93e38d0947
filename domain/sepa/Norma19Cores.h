#pragma once
// The direct-debit processes, their windows' launch and their headless cores
// ("lumatool run"): the remittance, saving its file again, cancelling it and the
// bank's returns.

#include <QLatin1StringView>
#include <QStringList>

#include "domain/sepa/Norma19Remittance.h"

struct TProcessDefinition;

namespace Norma19 {

inline constexpr QLatin1StringView kFormularioGeneraNorma19{"FormularioGeneraNorma19"};
inline constexpr QLatin1StringView kGuardaArchivoNorma19{"GUARDA_ARCHIVO_NORMA19"};
inline constexpr QLatin1StringView kAnularNorma19{"ANULAR_NORMA19"};
inline constexpr QLatin1StringView kDevolucionesNorma19{"DEVOLUCIONES_NORMA19"};

// The report of a remittance: "Remesa\t<key>", "Adeudos\t<n>", "Suma de control\t<sum>",
// then one "Omitida\t<invoice>\t<reason>" line per invoice left out.
QStringList RemittanceReport(const TRemittanceResult& result);

// The remittance window on the calling grid, in the current centre.
TProcessDefinition RemittanceProcess();
// The bank's returns read from a file.
TProcessDefinition ReturnsProcess();
// The remittances' list, opened to save a file again or to cancel a remittance.
TProcessDefinition SaveFileProcess();
TProcessDefinition CancelProcess();

}  // namespace Norma19
