/*
 * Logs the local user out first, then sends the router to "/login", so the sign-in screen opens on
 * the changed state.
 */
#include "features/shell/account_actions.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"

namespace korvi::shell {

void switchUser(app::AppContainer &container, app::Router &router)
{
    container.authControllerProvider().logout();
    router.go(QStringLiteral("/login"));
}

} // namespace korvi::shell
