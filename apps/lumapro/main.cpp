// lumapro: the desktop program, full edition. Option: --quit-after-start (see
// apps/desktop/DesktopProgram.h).
#include "apps/desktop/DesktopProgram.h"

int main(int argc, char** argv) { return RunDesktopProgram(argc, argv, TEdition::Full()); }
