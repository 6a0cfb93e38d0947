#pragma once
// The school processes as headless cores ("lumatool run"): the settlement generator
// ("GENERAR_LIQUIDACIONES") and the duplication of a course or a group
// ("DUPLICAR_CURSO", "DUPLICAR_GRUPO").

#include <QStringList>

class TDataBaseZUL;

namespace SchoolProcesses {

// The report of a settlement: "Liquidación\t<key>\t<number>", one
// "Línea\t<code>\t<description>\t<units>\t<price>\t<amount>" per line, "Total\t<total>".
QStringList InformeLiquidacion(TDataBaseZUL& db, int settlement);

void RegisterProcesses();

}  // namespace SchoolProcesses
