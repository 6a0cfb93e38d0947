/*
 * Finds a process window's launch row by procedure name and starts it through ProcessWindows. The
 * rows are copied once, on first use, from ProcessCatalogue's definitions. Find searches them one
 * by one.
 */
#include "domain/registration/Launchers.h"

#include "domain/records/ProcessWindows.h"
#include "domain/registration/ProcessCatalogue.h"
#include "platform/core/Exceptions.h"

namespace Launchers {

const std::vector<TProcessWindowSpec>& Specs() {
  static const std::vector<TProcessWindowSpec> specs = [] {
    std::vector<TProcessWindowSpec> windows;
    for (const TProcessDefinition& process : ProcessCatalogue::All()) windows.push_back(process.window);
    return windows;
  }();
  return specs;
}

const TProcessWindowSpec* Find(const QString& procedure) {
  for (const TProcessWindowSpec& spec : Specs()) {
    if (spec.procedure.compare(procedure, Qt::CaseInsensitive) == 0) return &spec;
  }
  return nullptr;
}

void Launch(const QString& procedure) {
  const TProcessWindowSpec* spec = Find(procedure);
  // An unknown name raises, naming the procedure.
  if (spec == nullptr)
    throw Exception(QStringLiteral("No existe la ventana del proceso «%1»").arg(procedure));
  ProcessWindows::Launch(*spec);
}

}  // namespace Launchers
