#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::services {

// What the route table builds of this area: the screens of the services till, each new
// and owned by whoever shows it.

// The "/services" section.
QWidget *servicesScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::services
