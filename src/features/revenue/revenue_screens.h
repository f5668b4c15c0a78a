#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::revenue {

// What the route table builds of this area: the screens of the revenue by product and
// the profit simulator, each new and owned by whoever shows it.

// "/reports/products".
QWidget *productRevenueScreen(app::AppContainer &container, app::Router &router);
// "/profit-simulator".
QWidget *profitSimulatorScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::revenue
