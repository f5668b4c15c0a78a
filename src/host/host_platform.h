#pragma once

class QWidget;

namespace korvi::host {

// The steps of the host that only Windows needs, each a no-op elsewhere.

// Before anything else: standard output and error go to the parent's console, or to a
// new one when there is none and a debugger is attached; COM is initialised for the
// main thread (apartment-threaded). Failures are ignored.
void prepareProcess();

// After the message loop: undoes what prepareProcess() set up.
void releaseProcess();

// Gives `window`'s title bar the user's app theme (dark when "AppsUseLightTheme" is 0),
// now and whenever the system's colours change.
void followSystemTheme(QWidget &window);

} // namespace korvi::host
