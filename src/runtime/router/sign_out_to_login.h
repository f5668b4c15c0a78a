#pragma once

#include <QFuture>

namespace korvi::app {

class AppContainer;
class Router;

// The full sign-out: ends the cloud session (any failure of the cloud is ignored),
// has the cloud identity computed again, signs the local user out and goes to
// "/sign-in", or to the PIN sign-in "/login" when no cloud is configured on this
// computer. Never fails.
QFuture<void> signOutToLogin(AppContainer &container, Router &router);

} // namespace korvi::app
