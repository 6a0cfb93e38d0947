#pragma once
// What every edition's program does from its main: the Qt application, the wiring
// for the edition, the main window and its event loop. Option:
//   --quit-after-start  starts without a person (no window waits for an answer,
//                       messages go to the error stream) and ends after the first
//                       activation; the status is 1 when an error was reported.

#include "shell/config/TEdition.h"

// The program's exit status; 2 for a wrong command line.
int RunDesktopProgram(int argc, char** argv, const TEdition& edition);
