/*
 * Registers two builders on the router. Both capture the container by reference, so it must
 * outlive the router's use of them. It then shows the shop-file incidents on the router's view.
 */
#include "features/shell/desktop_frame.h"

#include "runtime/router/router.h"
#include "features/shell/desktop_chrome.h"
#include "features/shell/shop_file_notices.h"

namespace korvi::shell {

void installDesktopFrame(app::Router &router, app::AppContainer &container)
{
    router.setShellBuilder([&container](QWidget *sections, app::Router &owner) -> QWidget * {
        return new DesktopShell(sections, container, owner);
    });
    router.setDesktopFrameBuilder([&container](QWidget *screen, const app::RouteContext &context) -> QWidget * {
        return new DesktopChrome(screen, container, context.router);
    });
    showShopFileIncidents(router.view(), container);
}

} // namespace korvi::shell
