#pragma once

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::shell {

// "Changer d'utilisateur": signs the local user out and goes to the PIN sign-in; the
// cloud account stays signed in.
void switchUser(app::AppContainer &container, app::Router &router);

} // namespace korvi::shell
