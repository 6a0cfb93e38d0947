/*
 * Registers the groups' only rule: the inactive-group refusal, which checks ActivoT05 under the
 * name GrupoActivo.
 */
#include "rules/GroupRules.h"

#include <QString>

#include "rules/DataObjects.h"
#include "rules/InactiveRecord.h"

namespace GroupRules {

void RegisterRules() {
  InactiveRecord::RegisterRefusal(DataObjects::kGrupos, QStringLiteral("GrupoActivo"),
                                  QStringLiteral("ActivoT05"),
                                  QStringLiteral("El grupo no está activo, no puede modificar"));
}

}  // namespace GroupRules
