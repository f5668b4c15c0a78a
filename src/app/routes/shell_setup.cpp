/*
 * Installs the desktop frame on the router, then fills the container's shell hooks with functions
 * that open the cashier, shop and cloud sheets. Each function captures the container, and some the
 * router, by reference, so both must outlive the hooks.
 */
#include "app/routes/shell_setup.h"

#include "features/cashier/cashier_screens.h"
#include "features/cloud/cloud_screens.h"
#include "features/shell/shell_screens.h"
#include "features/shops/shops_screens.h"

namespace korvi::app {

void installShell(Router &router, AppContainer &container)
{
    shell::installDesktopFrame(router, container);
    common::ShellHooks &hooks = common::shellHooks(container);
    hooks.showOpenCashSessionSheet
        = [&container](QWidget *from) { cashier::showOpenCashSessionSheet(from, container); };
    hooks.showCashSessionSheet = [&container, &router](QWidget *from, const data::CashSession &session) {
        cashier::showCashSessionSheet(from, container, router, session);
    };
    hooks.showShopSwitcherSheet = [&container](QWidget *from) {
        // The switcher's hooks carry only saleInProgress and leave pickBusinessType empty.
        // std::nullopt is passed as the switcher's third argument.
        const shops::ShopsHooks tills{.saleInProgress = [&container] { return cashier::saleInProgress(container); }};
        shops::showShopSwitcherSheet(from, container, std::nullopt, tills);
    };
    hooks.showAccountMenuSheet
        = [&container, &router](QWidget *from) { (void)cloud::showAccountMenuSheet(from, container, router); };
}

} // namespace korvi::app
