#pragma once

namespace korvi::app {
class AppContainer;
class Router;

// Makes the router draw the desktop frame (shell::installDesktopFrame) and hands the
// frame, the More menu and the banner headers the sheets that other areas own: the
// cash session's, the shop switcher and the account menu. The shell does not know
// those areas; the roof, which sees them all, ties them together here. Call it with
// the routes, before the router starts.
void installShell(Router &router, AppContainer &container);

} // namespace korvi::app
