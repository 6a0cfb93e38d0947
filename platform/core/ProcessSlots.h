#pragma once
// Every process-wide slot a program or a test may change: the seams, and the tables,
// hooks and overrides kept in function-local statics. A slot registers itself from its
// accessor the first time that is used (a function-local static Registration), so a slot
// never registered still holds its first value and static libraries need no static
// initialisers. Tests put every slot back with ResetAll; the test programs fail a test
// that leaves a seam plugged.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace ProcessSlots {

enum class TKind { Seam, State };

struct TSlot {
  std::string name;
  TKind kind = TKind::State;
  std::function<void()> reset;
  std::function<bool()> isSet;  // empty where "set" means nothing for the slot
};

void Register(TSlot slot);

// Registers a slot when constructed: `static const ProcessSlots::Registration slot{{...}};`
// next to the static it guards, inside its accessor.
struct Registration {
  explicit Registration(TSlot slot) { Register(std::move(slot)); }
};

// A slot for a plain value that resets to its first (empty) value; set while it holds
// something (a function, a pointer, a name, rows).
template <typename T>
TSlot ValueSlot(std::string name, T& value) {
  TSlot slot{std::move(name), TKind::State, [&value] { value = T{}; }, {}};
  if constexpr (std::is_constructible_v<bool, const T&>) {
    slot.isSet = [&value] { return static_cast<bool>(value); };
  } else if constexpr (requires { value.empty(); }) {
    slot.isSet = [&value] { return !value.empty(); };
  } else if constexpr (requires { value.isEmpty(); }) {
    slot.isSet = [&value] { return !value.isEmpty(); };
  }
  return slot;
}

// Resets every registered slot, the last registered first.
void ResetAll();
// Resets the slot of that name; false when none is registered under it.
bool Reset(const std::string& name);
// The names of the slots of that kind whose check says they are set, in registration order.
std::vector<std::string> SetNames(TKind kind);
// The names in `now` that are not in `before`.
std::vector<std::string> Added(const std::vector<std::string>& before, const std::vector<std::string>& now);

}  // namespace ProcessSlots
