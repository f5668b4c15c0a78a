/*
 * Returns a new desktop reports screen built on the given container and router; the caller takes
 * ownership.
 */
#include "features/reports/reports_screens.h"

#include "features/reports/desktop_reports_screen.h"

namespace korvi::reports {

QWidget *desktopReportsScreen(app::AppContainer &container, app::Router &router)
{
    return new DesktopReportsScreen(container, router);
}

} // namespace korvi::reports
