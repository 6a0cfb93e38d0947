#pragma once
// The school processes, their windows' launch and their headless cores ("lumatool
// run"): the settlement generator and the duplication of a course or a group.

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

struct TProcessDefinition;
class TDataBaseZUL;

namespace SchoolProcesses {

inline constexpr QLatin1StringView kGenerarLiquidaciones{"GENERAR_LIQUIDACIONES"};
inline constexpr QLatin1StringView kDuplicarCurso{"DUPLICAR_CURSO"};
inline constexpr QLatin1StringView kDuplicarGrupo{"DUPLICAR_GRUPO"};

// The argument of the duplication window: the course or the group of the calling record.
inline const QString kCourseArgument = QStringLiteral("IDCursoT03");
inline const QString kGroupArgument = QStringLiteral("IDGrupoT05");

// The report of a settlement: "Liquidación\t<key>\t<number>", one
// "Línea\t<code>\t<description>\t<units>\t<price>\t<amount>" per line, "Total\t<total>".
QStringList SettlementReport(TDataBaseZUL& db, int settlement);

// The settlement generator: its window on the calling grid, and its core.
TProcessDefinition SettlementProcess();
// The duplication window on the calling course or group, and its cores.
TProcessDefinition CourseDuplicationProcess();
TProcessDefinition GroupDuplicationProcess();

}  // namespace SchoolProcesses
