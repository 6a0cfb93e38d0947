#pragma once
// The main window's update commands: "Actualizaciones" (the update settings and
// "Actualizar ahora") and what follows an update check.

#include <QString>
#include <functional>

class QWidget;
struct TUpdateOutcome;

namespace UpdateCommands {

// Ends the program the normal way, without asking, so that its files are saved
// before the updater replaces it.
using TEndProgram = std::function<void()>;

// The update settings of the program named `title`, then their outcome applied.
void Configure(const QString& title, QWidget* parent, const TEndProgram& endProgram);
// Starts the updater and ends the program, or opens the download page.
void ApplyOutcome(const TUpdateOutcome& outcome, const TEndProgram& endProgram);

}  // namespace UpdateCommands
