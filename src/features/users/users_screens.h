#pragma once

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::users {

// What the route table builds of this area: the screens of the user management, each new
// and owned by whoever shows it.

// "/settings/users".
QWidget *userManagementScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::users
