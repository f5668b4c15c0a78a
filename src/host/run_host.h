#pragma once

namespace korvi::host {

// Names the running application: "pallimora", shown as "Korvi+", with the product's
// version ("1.80.5+127"), the same text as the version block of the program file, its
// icon at every size (the windows' and the task bar's) and its desktop entry's name.
void describeApplication();

// The whole program: the process prepared, the application, the main window opened
// with the application in it, then the event loop until the window is closed.
// Returns 0 after a normal end, 1 when the window or the application cannot be opened
// (the reason goes to standard error).
int runHost(int argc, char *argv[]);

} // namespace korvi::host
