#pragma once

#include "features/shell/can_start_web_sale.h"
#include "features/common/header/shell_hooks.h"
#include "features/shell/desktop_frame.h"

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::shell {

// What the route table builds of this area: the screens of the More menu; the desktop
// frame around the others is installed on the router, each new and owned by whoever
// shows it.

// The "/more" section.
QWidget *moreMenuScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::shell
