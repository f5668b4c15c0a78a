#include "features/shell/desktop_frame.h"

#include "runtime/router/router.h"
#include "features/cashier/cart_controller.h"
#include "features/cashier/cash_session_sheet.h"
#include "features/cashier/cashier_providers.h"
#include "features/cashier/service_cart_controller.h"
#include "features/cashier/open_cash_session_sheet.h"
#include "features/cloud/account_menu_sheet.h"
#include "features/shell/desktop_chrome.h"
#include "features/shell/shell_hooks.h"
#include "features/shops/shop_switcher_sheet.h"

namespace korvi::shell {

void installDesktopFrame(app::Router &router, app::AppContainer &container)
{
    router.setShellBuilder([&container](QWidget *sections, app::Router &owner) -> QWidget * {
        return new DesktopShell(sections, container, owner);
    });
    router.setDesktopFrameBuilder([&container](QWidget *screen, const app::RouteContext &context) -> QWidget * {
        return new DesktopChrome(screen, container, context.router);
    });
    ShellHooks &hooks = shellHooks(container);
    hooks.showOpenCashSessionSheet = [&container](QWidget *from) { cashier::showOpenCashSessionSheet(from, container); };
    hooks.showCashSessionSheet = [&container, &router](QWidget *from, const data::CashSession &session) {
        cashier::showCashSessionSheet(from, container, router, session);
    };
    hooks.showShopSwitcherSheet = [&container](QWidget *from) {
        const shops::ShopsHooks tills{.saleInProgress = [&container] {
            return !cashier::cartControllerProvider(container).state().lines().isEmpty()
                   || !cashier::serviceCartControllerProvider(container).state().lines().isEmpty();
        }};
        shops::showShopSwitcherSheet(from, container, std::nullopt, tills);
    };
    hooks.showAccountMenuSheet = [&container, &router](QWidget *from) {
        (void)cloud::showAccountMenuSheet(from, container, router);
    };
}

} // namespace korvi::shell
