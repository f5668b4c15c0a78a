#pragma once

#include "runtime/router/router.h"

namespace korvi::app {

// The router of the program, made at the first call and kept for the container's
// life. Its redirect rules read the signed-in state and the first-run check (counted
// as a first run while it has no value), and it applies them again on every change of
// the signed-in state and of the account. The routes are set once by the program
// (setRoutes) before start().
Router &goRouterProvider(AppContainer &container);

// The redirect inputs of the moment, read from the container.
RedirectInputs redirectInputsOf(AppContainer &container);

} // namespace korvi::app
