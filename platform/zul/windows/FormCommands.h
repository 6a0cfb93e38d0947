#pragma once
// Commands a program adds to the toolbar of some data forms (printing the current
// record or the selection, for instance): each with its caption, an optional
// shortcut, and the nodes whose forms offer it. The form view asks for its commands
// when it is made; a command runs with the view it was clicked in.

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class TZULFormView;

namespace FormCommands {

struct TCommand {
  QString name;  // the action's object name ("actImprimir")
  QString text;  // its caption ("Imprimir…")
  QKeySequence shortcut;
  std::function<bool(int node)> offeredOn;  // the form nodes that show it
  std::function<void(TZULFormView& view)> run;
};

// Adds a command; later commands follow earlier ones in the toolbar.
void Register(TCommand command);
// The commands a form of `node` offers, in their order.
std::vector<const TCommand*> For(int node);
// Forgets every command (the program's end, the tests).
void Clear();

}  // namespace FormCommands
