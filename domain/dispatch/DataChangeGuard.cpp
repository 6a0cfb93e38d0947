/*
 * One process-wide flag, registered with the process slots under "DataChangeGuard", is read by
 * Active; Hold sets it when constructed and clears it when destroyed.
 */
#include "domain/dispatch/DataChangeGuard.h"

#include "platform/core/ProcessSlots.h"

namespace DataChangeGuard {

namespace {

bool& Flag() {
  static bool flag = false;
  static const ProcessSlots::Registration slot{ProcessSlots::ValueSlot("DataChangeGuard", flag)};
  return flag;
}

}  // namespace

bool Active() { return Flag(); }

Hold::Hold() { Flag() = true; }

Hold::~Hold() { Flag() = false; }

}  // namespace DataChangeGuard
