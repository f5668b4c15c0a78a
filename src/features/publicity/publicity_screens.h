#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::publicity {

// What the route table builds of this area: the screens of the publicity page, each new
// and owned by whoever shows it.

// "/publicity".
QWidget *publicityScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::publicity
