/*
 * Factory functions for the route table. Each one allocates a new screen with no parent, so the
 * caller takes ownership.
 */
#include "features/revenue/revenue_screens.h"

#include "features/revenue/product_revenue_screen.h"
#include "features/revenue/profit_simulator_screen.h"

namespace korvi::revenue {

QWidget *productRevenueScreen(app::AppContainer &container, app::Router &router)
{
    return new ProductRevenueScreen(container, router);
}

QWidget *profitSimulatorScreen(app::AppContainer &container, app::Router &router)
{
    return new ProfitSimulatorScreen(container, router);
}

} // namespace korvi::revenue
