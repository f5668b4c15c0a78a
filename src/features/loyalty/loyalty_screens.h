#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::loyalty {

// What the route table builds of this area: the screens of the loyalty settings, each
// new and owned by whoever shows it.

// "/settings/loyalty".
QWidget *loyaltySettingsScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::loyalty
