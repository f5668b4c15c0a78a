#include "host/host_platform.h"

// Elsewhere than on Windows the console is the terminal the program was started from,
// there is no COM, and the window manager draws the title bar in its own theme.

namespace korvi::host {

void prepareProcess() {}

void releaseProcess() {}

void followSystemTheme(QWidget &) {}

} // namespace korvi::host
