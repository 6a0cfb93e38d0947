#pragma once
// A pluggable service of the process: the programs plug the desktop's version at
// start-up (the dialogs, the progress window, the login, the modal showing of
// windows), tests plug fakes. Every seam is reached the same way, through a
// function named after it that returns its Seam (LoginPromptSeam(), ...):
//   Set(value)  plugs a value and returns the one plugged before (an empty value
//               unplugs: the seam's owner then falls back to its default);
//   Get()       the value plugged, possibly empty;
//   Scoped      plugs a value for a scope and puts the previous one back after.
// A seam made with a name is a process-wide one (the static of its function): it joins
// the process slots, so that tests can unplug every seam and spot one left plugged.

#include <utility>

#include "platform/core/ProcessSlots.h"

template <typename T>
class Seam {
public:
  Seam() = default;
  explicit Seam(const char* name) {
    ProcessSlots::Register(
        {name, ProcessSlots::TKind::Seam, [this] { Set(T{}); }, [this] { return IsSet(); }});
  }
  Seam(const Seam&) = delete;
  Seam& operator=(const Seam&) = delete;

  T Set(T value) { return std::exchange(m_value, std::move(value)); }
  const T& Get() const { return m_value; }
  bool IsSet() const { return static_cast<bool>(m_value); }

  class Scoped {
  public:
    Scoped(Seam& seam, T value) : m_seam(seam), m_previous(seam.Set(std::move(value))) {}
    ~Scoped() { m_seam.Set(std::move(m_previous)); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

  private:
    Seam& m_seam;
    T m_previous;
  };

private:
  T m_value{};
};
