// lumastd: the desktop program, lite edition (receipts; no report cards, attendance,
// incidents or settlements). Option: --quit-after-start (see
// apps/desktop/DesktopProgram.h).
#include "apps/desktop/DesktopProgram.h"

int main(int argc, char** argv) { return RunDesktopProgram(argc, argv, TEdition::Lite()); }
