/*
 * Keeps a map from procedure names, upper-cased, to window factories, and launches a procedure's
 * window: the launch checks, the creation through the factory, a modal show, and a refresh of the
 * calling query. The map is a function-local static, registered with ProcessSlots under
 * "ProcessWindows" on first use. An entry with an empty factory counts as not registered, so
 * Create raises for it as for a missing one.
 */
#include "domain/records/ProcessWindows.h"

#include <map>

#include "domain/records/RuleSeams.h"
#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"
#include "platform/zul/TQuerySQL.h"
#include "platform/zul/TSQLDataSet.h"

namespace {

std::map<QString, TProcessWindowFactory>& Factories() {
  static std::map<QString, TProcessWindowFactory> factories;
  // The slot is registered once, together with the first use of the map.
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ProcessWindows", factories)};
  return factories;
}

// Names compare without case, so "matricular_alumno" and "MATRICULAR_ALUMNO" share one entry.
QString Key(const QString& procedure) { return procedure.toUpper(); }

// False when the launch quietly does nothing; raises when it must say why.
bool ChecksPass(const TLaunchChecks& checks, const TProcedureContext& context) {
  // RequireCurrentCentre is called before the other checks whenever the spec asks for a current
  // centre.
  if (checks.currentCentre) RuleSeams::RequireCurrentCentre();
  // A launch that needs a grid returns quietly when it has none.
  if (checks.grid && context.grid == nullptr) return false;
  if (!checks.noRecordMessage.isEmpty()) {
    TSQLDataSet* record = context.QueryDataSet();
    if (record == nullptr) return false;
    // A missing dataset is quiet, while an empty or closed one raises the spec's message.
    if (!record->Active() || record->IsEmpty()) throw Exception(checks.noRecordMessage);
  }
  return true;
}

}  // namespace

namespace ProcessWindows {

void Register(const QString& procedure, TProcessWindowFactory factory) {
  Factories()[Key(procedure)] = std::move(factory);
}

void Unregister(const QString& procedure) { Factories().erase(Key(procedure)); }

bool IsRegistered(const QString& procedure) {
  const auto it = Factories().find(Key(procedure));
  // An entry whose factory is empty counts as absent.
  return it != Factories().end() && it->second;
}

QStringList Registered() {
  QStringList names;
  for (const auto& [name, factory] : Factories()) {
    if (factory) names << name;
  }
  return names;
}

void Clear() { Factories().clear(); }

std::unique_ptr<TProcessWindow> Create(const TProcessWindowSpec& spec, const TProcessLaunch& launch) {
  std::unique_ptr<TProcessWindow> window;
  if (IsRegistered(spec.procedure)) {
    const TProcessWindowFactory factory = Factories().at(Key(spec.procedure));
    window = factory(launch);
  }
  // A missing factory and a factory that returns null end in the same exception, naming the
  // caption and the procedure.
  if (!window) {
    throw Exception(
        QStringLiteral("La ventana «%1» (%2) todavía no está disponible").arg(spec.caption, spec.procedure));
  }
  return window;
}

void Launch(const TProcessWindowSpec& spec) {
  const TProcedureContext context = TProcedureContext::Calling();
  if (!ChecksPass(spec.checks, context)) return;
  const TProcessLaunch launch{spec.procedure, spec.caption, context,
                              spec.arguments ? spec.arguments(context) : QVariantMap()};
  bool ok = false;
  {
    // The window is destroyed at the end of this block, before the query is refreshed.
    const std::unique_ptr<TProcessWindow> window = Create(spec, launch);
    ok = window->ShowModal();
  }
  // The window may have changed the calling objects: the query is read again.
  if (ok || spec.refreshAlways) {
    if (TQuerySQL* query = TProcedureContext::Calling().query) query->RefrescaSQL();
  }
}

}  // namespace ProcessWindows
