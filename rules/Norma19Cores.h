#pragma once
// The direct-debit processes as headless cores ("lumatool run"): the remittance
// ("FormularioGeneraNorma19"), saving its file again ("GUARDA_ARCHIVO_NORMA19"),
// cancelling it ("ANULAR_NORMA19") and the bank's returns ("DEVOLUCIONES_NORMA19").

#include <QStringList>

#include "rules/Norma19Remittance.h"

namespace Norma19 {

// The report of a remittance: "Remesa\t<key>", "Adeudos\t<n>", "Suma de control\t<sum>",
// then one "Omitida\t<invoice>\t<reason>" line per invoice left out.
QStringList InformeRemesa(const TResultadoRemesa& result);

void RegisterProcesses();

}  // namespace Norma19
