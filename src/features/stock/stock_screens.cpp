/*
 * Creates each stock screen as a new widget for the given container and router without passing a
 * parent, so the caller takes ownership of the returned widget. revisitStockScreen passes a new
 * route filter to a desktop or overview screen that already exists.
 */
#include "features/stock/stock_screens.h"

#include "features/stock/inventory/inventory_screen.h"
#include "features/stock/desktop/desktop_stock_screen.h"
#include "features/stock/attributes/stock_by_attribute_screen.h"
#include "features/stock/entry_exit/stock_entry_screen.h"
#include "features/stock/entry_exit/stock_exit_screen.h"
#include "features/stock/movements/stock_movements_screen.h"
#include "features/stock/list/stock_screen.h"

namespace korvi::stock {

QWidget *desktopStockScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &filter)
{
    return new DesktopStockScreen(container, router, filter);
}

QWidget *stockScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &filter)
{
    return new StockScreen(container, router, filter);
}

// Lets a route change reuse a screen that is already built: the desktop class is tried first, then
// the overview class. qobject_cast gives null for any other widget and for a null pointer, so such
// screens are left untouched.
void revisitStockScreen(QWidget *screen, const std::optional<QString> &filter)
{
    if (auto *desktop = qobject_cast<DesktopStockScreen *>(screen))
        desktop->setRouteFilter(filter);
    else if (auto *overview = qobject_cast<StockScreen *>(screen))
        overview->setRouteFilter(filter);
}

QWidget *stockByAttributeScreen(app::AppContainer &container, app::Router &router)
{
    return new StockByAttributeScreen(container, router);
}

QWidget *stockEntryScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &productId)
{
    return new StockEntryScreen(container, router, productId);
}

QWidget *stockExitScreen(app::AppContainer &container, app::Router &router, const std::optional<QString> &productId)
{
    return new StockExitScreen(container, router, productId);
}

QWidget *stockMovementsScreen(app::AppContainer &container, app::Router &router,
                              const std::optional<QString> &productId)
{
    return new StockMovementsScreen(container, router, productId);
}

QWidget *inventoryScreen(app::AppContainer &container, app::Router &router)
{
    return new inventory::InventoryScreen(container, router);
}

} // namespace korvi::stock
