/*
 * Registers two lazily built container entries for the till. The cart is kept for the process and
 * emptied whenever the shop scope changes. The parked-sales controller is made once per shop
 * scope, seeded from the parked carts already stored in that shop.
 */
#include "app/cashier/cashier_entries.h"

#include "app/container/app_container.h"
#include "features/cashier/cart_controller.h"
#include "features/cashier/parked_sales_controller.h"

#include <QDebug>

namespace korvi::app {

cashier::CartController &cartControllerProvider(AppContainer &container)
{
    return container.processEntry<cashier::CartController>([](AppContainer &owner) {
        auto cart = std::make_unique<cashier::CartController>();
        // The container is the sender, so the connection ends when either the cart or the
        // container is destroyed.
        QObject::connect(&owner, &AppContainer::shopScopeChanged, cart.get(), &cashier::CartController::reset);
        return cart;
    });
}

std::shared_ptr<cashier::ParkedSalesController> parkedSalesProvider(AppContainer &container)
{
    return container.scopeEntry<cashier::ParkedSalesController>([](ShopScope &scope) {
        auto &repository = scope.repository<data::ParkedSalesRepository>();
        // Read before the controller numbers anything: a number already stored must
        // never be given again. One small query on the shop's worker.
        QList<core::ParkedCart> stored;
        try {
            // result() waits for the load and rethrows its failure; on failure the list stays
            // empty.
            stored = repository.loadAll().result();
        } catch (const std::exception &error) {
            qWarning() << "parked sales could not be read:" << error.what();
        }
        return std::make_unique<cashier::ParkedSalesController>(repository, std::move(stored));
    });
}

} // namespace korvi::app
