/*
 * Keeps one process-wide list of slots behind a mutex, filled by Register and read only through
 * copies, so a reset or check runs without the lock held. ResetAll walks its copy backwards, so
 * the last registered slot is reset first. Reset acts on the first slot whose name matches.
 * SetNames skips any slot without a check. Added compares two name lists by linear search.
 */
#include "platform/core/ProcessSlots.h"

#include <algorithm>
#include <mutex>

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<ProcessSlots::TSlot> slots;
};

Registry& TheRegistry() {
  // Built on first use, so a Register call made from another static's accessor always finds it
  // ready.
  static Registry registry;
  return registry;
}

// A copy, so that a reset may use (and so register) other slots.
std::vector<ProcessSlots::TSlot> Slots() {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  return registry.slots;
}

}  // namespace

namespace ProcessSlots {

void Register(TSlot slot) {
  Registry& registry = TheRegistry();
  const std::lock_guard lock(registry.mutex);
  registry.slots.push_back(std::move(slot));
}

void ResetAll() {
  const std::vector<TSlot> slots = Slots();
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) it->reset();
}

bool Reset(const std::string& name) {
  const std::vector<TSlot> slots = Slots();
  const auto it =
      std::find_if(slots.begin(), slots.end(), [&name](const TSlot& s) { return s.name == name; });
  if (it == slots.end()) return false;
  it->reset();
  return true;
}

std::vector<std::string> SetNames(TKind kind) {
  std::vector<std::string> names;
  for (const TSlot& slot : Slots()) {
    if (slot.kind == kind && slot.isSet && slot.isSet()) names.push_back(slot.name);
  }
  return names;
}

std::vector<std::string> Added(const std::vector<std::string>& before, const std::vector<std::string>& now) {
  std::vector<std::string> added;
  for (const std::string& name : now) {
    // Order and repeats of `now` are kept; names only in `before` are ignored.
    if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
  }
  return added;
}

}  // namespace ProcessSlots
