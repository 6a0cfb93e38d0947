/*
 * Keeps one process-wide list of form commands in the order they were registered, and hands out
 * pointers into it, picked by each command's offeredOn test for a node.
 */
#include "platform/zul/windows/FormCommands.h"

#include <deque>

namespace FormCommands {
namespace {

std::deque<TCommand>& Registered() {
  static std::deque<TCommand> commands;  // a deque keeps the pointers handed out
  return commands;
}

}  // namespace

void Register(TCommand command) { Registered().push_back(std::move(command)); }

std::vector<const TCommand*> For(int node) {
  std::vector<const TCommand*> commands;
  for (const TCommand& command : Registered()) {
    // A command without an offeredOn test is never offered.
    if (command.offeredOn && command.offeredOn(node)) commands.push_back(&command);
  }
  return commands;
}

void Clear() { Registered().clear(); }

}  // namespace FormCommands
