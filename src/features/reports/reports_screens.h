#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::reports {

// What the route table builds of this area: the screens of the period reports, each new
// and owned by whoever shows it.

// "/reports-page" and the "/reports" section.
QWidget *desktopReportsScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::reports
