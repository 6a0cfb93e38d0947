#include "rules/CourseRules.h"

#include <QString>

#include "rules/DataObjects.h"
#include "rules/InactiveRecord.h"

namespace CourseRules {

void RegisterRules() {
  InactiveRecord::RegisterRefusal(DataObjects::kCursos, QStringLiteral("CursoActivo"),
                                  QStringLiteral("ActivoT03"),
                                  QStringLiteral("El curso no está activo, no puede modificar"));
}

}  // namespace CourseRules
