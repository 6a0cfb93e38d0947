// lumapro: the desktop program, full edition. Option: --quit-after-start (see
// App/windows/DesktopProgram.h).
#include "App/windows/DesktopProgram.h"

int main(int argc, char** argv) { return RunDesktopProgram(argc, argv, TEdition::Full()); }
