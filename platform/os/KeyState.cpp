/*
 * Answers whether Shift or left Alt is held by calling a replaceable provider function; until one
 * is set, or after an empty one is set, every key reads as up.
 */
#include "platform/os/KeyState.h"

#include <utility>

#include "platform/core/ProcessSlots.h"

namespace {
KeyState::Provider& CurrentProvider() {
  static KeyState::Provider provider;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("KeyState.Provider", provider)};
  return provider;
}

bool IsDown(KeyState::Key key) {
  const KeyState::Provider& provider = CurrentProvider();
  return provider ? provider(key) : false;
}
}  // namespace

namespace KeyState {

void SetProvider(Provider provider) { CurrentProvider() = std::move(provider); }

bool IsShiftDown() { return IsDown(Key::Shift); }

bool IsLeftAltDown() { return IsDown(Key::LeftAlt); }

}  // namespace KeyState
