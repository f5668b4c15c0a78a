#pragma once

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::shell {

// Makes the router draw the desktop frame: DesktopShell around its shell of sections
// and DesktopChrome around the screens of the routes marked for the frame, whose cash
// badge opens the till's session sheets through the shell's hooks (ShellHooks, filled
// by app::installShell); what befalls the shop's file is told at the bottom of the
// router's view (showShopFileIncidents). Call it with the routes, before the router
// starts.
void installDesktopFrame(app::Router &router, app::AppContainer &container);

} // namespace korvi::shell
