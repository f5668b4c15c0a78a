#pragma once

#include <QFuture>
#include <functional>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::dashboard {

// What the route table builds of this area: the screens of the home and the coaching,
// each new and owned by whoever shows it.

// The "/home" section; `openCashSession` asks the opening float and opens a session, true when one is open afterwards.
QWidget *desktopDashboardScreen(app::AppContainer &container, app::Router &router,
                                std::function<QFuture<bool>(QWidget *from)> openCashSession);
// "/coaching".
QWidget *desktopCoachingScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::dashboard
