#pragma once

#include "features/auth/business_type_sheet.h"

#include <QString>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::auth {

// What the route table builds of this area: the screens of first run, PIN sign-in,
// welcome, PIN recovery and the cloud sign-in and sign-up, each new and owned by whoever
// shows it.

// "/setup".
QWidget *setupScreen(app::AppContainer &container, app::Router &router);
// "/login".
QWidget *loginScreen(app::AppContainer &container, app::Router &router);
// "/welcome".
QWidget *welcomeScreen(app::Router &router);
// "/pin-recovery/:userId".
QWidget *pinRecoveryScreen(app::AppContainer &container, app::Router &router, const QString &userId);
// "/sign-in", the email filled in when given.
QWidget *cloudSignInScreen(app::AppContainer &container, app::Router &router, const QString &email);
// "/sign-up".
QWidget *cloudSignUpScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::auth
