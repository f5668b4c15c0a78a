#pragma once

#include <QString>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::history {

// What the route table builds of this area: the screens of the sales history, a sale's
// detail and the invoices, each new and owned by whoever shows it.

// "/history" for an administrator.
QWidget *desktopHistoryScreen(app::AppContainer &container, app::Router &router);
// "/history" for a cashier.
QWidget *historyScreen(app::AppContainer &container, app::Router &router);
// "/history/sale/:id".
QWidget *historySaleDetailScreen(app::AppContainer &container, app::Router &router, const QString &saleId);
// "/invoices".
QWidget *invoicesScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::history
