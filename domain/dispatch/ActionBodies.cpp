/*
 * Keeps one process-wide map from upper-cased procedure names to their plugged bodies, registered
 * with the process slots under "ActionBodies". Plug, Unplug, IsPlugged and Run all go through Key,
 * so a body plugged as "abc" runs when "ABC" is asked for.
 */
#include "domain/dispatch/ActionBodies.h"

#include <map>

#include "platform/core/Exceptions.h"
#include "platform/core/ProcessSlots.h"

namespace {

std::map<QString, TZULProcedure>& Bodies() {
  static std::map<QString, TZULProcedure> bodies;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("ActionBodies", bodies)};
  return bodies;
}

QString Key(const QString& name) { return name.toUpper(); }

}  // namespace

namespace ActionBodies {

void Plug(const QString& name, TZULProcedure body) { Bodies()[Key(name)] = std::move(body); }

void Unplug(const QString& name) { Bodies().erase(Key(name)); }

bool IsPlugged(const QString& name) {
  const auto it = Bodies().find(Key(name));
  // A name plugged with an empty body counts as not plugged, and Run raises for it just as it does
  // for an unknown name.
  return it != Bodies().end() && it->second;
}

void Clear() { Bodies().clear(); }

void Run(const QString& name, QObject* sender, const QVariantList& args) {
  const auto it = Bodies().find(Key(name));
  if (it == Bodies().end() || !it->second) throw Exception(NotAvailableMessage(name));
  const TZULProcedure body = it->second;  // the body may replace itself while it runs
  body(sender, args);
}

QString NotAvailableMessage(const QString& name) {
  return QStringLiteral("La función «%1» todavía no está disponible").arg(name);
}

}  // namespace ActionBodies
