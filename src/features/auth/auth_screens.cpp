/*
 * Builds each authentication screen as a new widget with no parent and hands it the shared
 * container and router, so the screen can reach services and navigate. The two cloud entry points
 * build the same screen class and differ only in the AuthMode they pass and in the email they pass
 * to it.
 */
#include "features/auth/auth_screens.h"

#include "features/auth/cloud_auth_screen.h"
#include "features/auth/login_screen.h"
#include "features/auth/pin_recovery_screen.h"
#include "features/auth/setup_screen.h"
#include "features/auth/welcome_screen.h"

namespace korvi::auth {

QWidget *setupScreen(app::AppContainer &container, app::Router &router)
{
    return new SetupScreen(container, router);
}

QWidget *loginScreen(app::AppContainer &container, app::Router &router)
{
    return new LoginScreen(container, router);
}

QWidget *welcomeScreen(app::Router &router)
{
    return new WelcomeScreen(router);
}

QWidget *pinRecoveryScreen(app::AppContainer &container, app::Router &router, const QString &userId)
{
    return new PinRecoveryScreen(container, router, userId);
}

QWidget *cloudSignInScreen(app::AppContainer &container, app::Router &router, const QString &email)
{
    return new CloudAuthScreen(container, router, AuthMode::signIn, email);
}

QWidget *cloudSignUpScreen(app::AppContainer &container, app::Router &router)
{
    // An empty QString leaves the identifier field blank, so sign-up always opens on an empty
    // form.
    return new CloudAuthScreen(container, router, AuthMode::signUp, QString());
}

} // namespace korvi::auth
