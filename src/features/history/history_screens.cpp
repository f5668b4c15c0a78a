/*
 * Builds each screen of the history area for the route table. Every function allocates a new
 * widget with no parent, bound to the given container and router, and returns it for the caller to
 * own.
 */
#include "features/history/history_screens.h"

#include "features/history/desktop_history_screen.h"
#include "features/history/history_sale_detail_screen.h"
#include "features/history/history_screen.h"
#include "features/history/invoices_screen.h"

namespace korvi::history {

QWidget *desktopHistoryScreen(app::AppContainer &container, app::Router &router)
{
    return new DesktopHistoryScreen(container, router);
}

QWidget *historyScreen(app::AppContainer &container, app::Router &router)
{
    return new HistoryScreen(container, router);
}

// The sale id is handed to the detail screen unchanged; nothing here checks it.
QWidget *historySaleDetailScreen(app::AppContainer &container, app::Router &router, const QString &saleId)
{
    return new HistorySaleDetailScreen(container, router, saleId);
}

QWidget *invoicesScreen(app::AppContainer &container, app::Router &router)
{
    return new InvoicesScreen(container, router);
}

} // namespace korvi::history
