/*
 * Builds a new MoreMenuScreen for the "/more" route; the caller that shows the widget owns it.
 */
#include "features/shell/shell_screens.h"

#include "features/shell/more_menu_screen.h"

namespace korvi::shell {

QWidget *moreMenuScreen(app::AppContainer &container, app::Router &router)
{
    return new MoreMenuScreen(container, router);
}

} // namespace korvi::shell
