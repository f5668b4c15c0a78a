#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::stock {

// What the route table builds of this area: the screens of the stock, its moves, its
// journal, the stock by attribute and the stock count, each new and owned by whoever
// shows it.

// "/stock" for an administrator, on `filter` when given.
QWidget *desktopStockScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &filter);
// "/stock" for a cashier, as above.
QWidget *stockScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &filter);
// "/stock" followed again while either screen above is shown: the screen keeps its tab
// and its search; a filter, when given, selects its tab.
void revisitStockScreen(QWidget *screen, const std::optional<QString> &filter);
// "/stock/attributes".
QWidget *stockByAttributeScreen(app::AppContainer &container, app::Router &router);
// "/stock/entry", on `productId` when given.
QWidget *stockEntryScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &productId);
// "/stock/exit", as above.
QWidget *stockExitScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &productId);
// "/stock/movements", as above.
QWidget *stockMovementsScreen(app::AppContainer &container, app::Router &router,
                              const std::optional<QString> &productId);
// "/inventory", the stock count.
QWidget *inventoryScreen(app::AppContainer &container, app::Router &router);

} // namespace korvi::stock
