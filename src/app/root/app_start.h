#pragma once

#include "runtime/container/app_container.h"

class QMainWindow;

namespace korvi::app {

class PallimoraApp;

struct StartedApplication
{
    AppContainer *container = nullptr; // a child of the window, after the root view
    PallimoraApp *root = nullptr;      // the window's central widget
};

// Starts the program in `window` (a QApplication must exist): the theme and the
// French locale, the program's instance lock (held while the window lives; when
// another copy holds it, the French message in a dialog, then the error thrown with
// nothing else read or written), the window's set-up (saved bounds, minimum size, title, shown), the
// photo folder and the version read side by side, then the container and the root
// view, which runs the boot steps. The backend comes from the deployment settings
// ("backend.json", the environment) when `options` names none; the key click is
// QApplication::beep when `options` names none.
StartedApplication startApplication(QMainWindow &window, AppContainerOptions options = {});

} // namespace korvi::app
