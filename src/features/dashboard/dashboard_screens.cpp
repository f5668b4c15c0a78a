/*
 * Builds the two screens of this area for the route table. Each call makes a new widget with no
 * parent, for the caller to own.
 */
#include "features/dashboard/dashboard_screens.h"

#include "features/dashboard/desktop_coaching_screen.h"
#include "features/dashboard/desktop_dashboard_screen.h"

namespace korvi::dashboard {

QWidget *desktopDashboardScreen(app::AppContainer &container, app::Router &router,
                                std::function<QFuture<bool>(QWidget *from)> openCashSession)
{
    // The cash-session callback is moved into the hooks that the dashboard keeps.
    return new DesktopDashboardScreen(container, router, DashboardHooks{.openCashSession = std::move(openCashSession)});
}

QWidget *desktopCoachingScreen(app::AppContainer &container, app::Router &router)
{
    return new DesktopCoachingScreen(container, router);
}

} // namespace korvi::dashboard
