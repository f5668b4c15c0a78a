#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::settings {

// What the route table builds of this area: the screens of the settings, each new and
// owned by whoever shows it.

// "/settings".
QWidget *desktopSettingsScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::settings
