/*
 * Scans kFullOnlyProcedures one by one; ProcessCatalogue hands this test to ProcessCores.
 */
#include "domain/registration/LiteEditionProcesses.h"

namespace RulesEdition {

bool FullOnly(const QString& procedure) {
  for (const QLatin1StringView name : kFullOnlyProcedures) {
    if (procedure.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace RulesEdition
