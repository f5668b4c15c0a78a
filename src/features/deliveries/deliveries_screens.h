#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::deliveries {

// What the route table builds of this area: the screens of the deliveries, each new and
// owned by whoever shows it.

// "/deliveries".
QWidget *deliveriesScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::deliveries
