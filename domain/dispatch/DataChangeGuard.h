#pragma once
// The flag that keeps a field-change rule from running again while a rule of the
// same family is writing fields itself (a write raises the change event again).
// One flag for the whole process, shared by the enrolment and concept rules.

namespace DataChangeGuard {

// True while a rule holds the guard.
bool Active();

// Holds the guard for its lifetime; the guard is clear again after it, also when the
// rule raises.
class Hold {
public:
  Hold();
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
};

}  // namespace DataChangeGuard
