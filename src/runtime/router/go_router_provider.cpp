/*
 * Connects the router to the container: each navigation reads the redirect inputs fresh from the
 * auth controller and the first-run provider, and the router's refresh slot is tied to the
 * stateChanged signal of both the auth and the account controllers.
 */
#include "runtime/router/go_router_provider.h"

#include "runtime/container/app_container.h"

namespace korvi::app {

RedirectInputs redirectInputsOf(AppContainer &container)
{
    const AuthState &auth = container.authControllerProvider().state();
    const core::AsyncValue<bool> &firstRun = container.firstRunProvider()->value();
    // A first-run check that has no value yet counts as a first run, so the welcome flow applies
    // until the check answers.
    return RedirectInputs{auth.isSignedIn(), !firstRun.hasValue() || firstRun.value(), auth.isAdmin()};
}

Router &goRouterProvider(AppContainer &container)
{
    return container.processEntry<Router>([](AppContainer &c) {
        // The lambda captures the container by reference, so the container must still exist
        // whenever the router applies its rules.
        auto router = std::make_unique<Router>([&c] { return redirectInputsOf(c); }, &c);
        QObject::connect(&c.authControllerProvider(), &AuthController::stateChanged, router.get(), &Router::refresh);
        QObject::connect(&c.accountControllerProvider(), &AccountController::stateChanged, router.get(),
                         &Router::refresh);
        return router;
    });
}

} // namespace korvi::app
