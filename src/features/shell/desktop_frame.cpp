#include "features/shell/desktop_frame.h"

#include "runtime/router/router.h"
#include "features/cashier/cash_session_sheet.h"
#include "features/cashier/open_cash_session_sheet.h"
#include "features/cloud/account_menu_sheet.h"
#include "features/shell/desktop_chrome.h"
#include "features/shell/shell_hooks.h"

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
    hooks.showAccountMenuSheet = [&container, &router](QWidget *from) {
        (void)cloud::showAccountMenuSheet(from, container, router);
    };
}

} // namespace korvi::shell
