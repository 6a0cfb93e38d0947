/*
 * Keeps the cores in a function-local vector and the lite-edition filter in a function-local
 * function object, each tied to a ProcessSlots value slot. Register replaces a core by
 * case-insensitive name in its place. Find and Names filter through Offered at lookup time, so the
 * edition and filter may be set before or after registration.
 */
#include "domain/dispatch/ProcessCores.h"

#include <vector>

#include "domain/dispatch/RulesEdition.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/core/Variants.h"

namespace {

std::vector<TProcessCore>& Cores() {
  static std::vector<TProcessCore> cores;
  // The static Registration is made once, on the first call.
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ProcessCores", cores)};
  return cores;
}

std::function<bool(const QString&)>& FullOnlyNames() {
  static std::function<bool(const QString&)> fullOnly;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ProcessCoresFullOnly", fullOnly)};
  return fullOnly;
}

}  // namespace

namespace ProcessCores {

QVariant RequiredArgument(const TProcessRun& run, const QString& name) {
  const QVariant value = run.arguments.value(name);
  if (Var::IsNullOrEmpty(value)) throw Exception(QStringLiteral("Falta el argumento «%1»").arg(name));
  return value;
}

void Report(TProcessRun& run, const QStringList& lines) {
  if (run.report) run.report(lines);
}

namespace {

// The lite edition has none of the processes whose procedures it does not register,
// whenever they were registered.
bool Offered(const TProcessCore& core) {
  // A core is offered outside the lite edition, when no filter is installed, or when the filter
  // does not mark its name.
  return !RulesEdition::Lite() || !FullOnlyNames() || !FullOnlyNames()(core.name);
}

}  // namespace

void Register(TProcessCore core) {
  for (TProcessCore& existing : Cores()) {
    if (existing.name.compare(core.name, Qt::CaseInsensitive) == 0) {
      existing = std::move(core);
      return;
    }
  }
  Cores().push_back(std::move(core));
}

const TProcessCore* Find(const QString& name) {
  for (const TProcessCore& core : Cores()) {
    // A left-out core yields nullptr; since Register keeps names unique, no other core can match.
    if (core.name.compare(name, Qt::CaseInsensitive) == 0) return Offered(core) ? &core : nullptr;
  }
  return nullptr;
}

QStringList Names() {
  QStringList names;
  for (const TProcessCore& core : Cores()) {
    if (Offered(core)) names << core.name;
  }
  return names;
}

// Only the cores are emptied; the full-only filter stays installed.
void Clear() { Cores().clear(); }

void SetFullOnly(std::function<bool(const QString& name)> fullOnly) { FullOnlyNames() = std::move(fullOnly); }

}  // namespace ProcessCores
