/*
 * Container entries for the till's carts and parked sales. The two carts are process entries made
 * once per container; a connection to shopScopeChanged empties them on a shop switch. The
 * parked-carts boot and the parked sales controller are entries of a ShopScope, each built by one
 * shared factory, whether asked through the scope or through the container.
 */
#include "features/cashier/cashier_providers.h"

#include "app/container/app_container.h"
#include "features/cashier/cart_controller.h"
#include "features/cashier/parked_sales_boot.h"
#include "features/cashier/parked_sales_controller.h"
#include "features/cashier/service_cart_controller.h"

namespace korvi::cashier {

namespace {

std::unique_ptr<ParkedSalesBoot> makeBoot(app::ShopScope &scope)
{
    return std::make_unique<ParkedSalesBoot>(scope.repository<data::ParkedSalesRepository>());
}

std::unique_ptr<ParkedSalesController> makeParkedSales(app::ShopScope &scope)
{
    // An AsyncValue without a value, whether still loading or failed, makes the controller start
    // from an empty list. Ask for it only once the boot has its value.
    const core::AsyncValue<QList<core::ParkedCart>> &loaded = parkedSalesBootOf(scope).value();
    return std::make_unique<ParkedSalesController>(scope.repository<data::ParkedSalesRepository>(),
                                                   loaded.hasValue() ? loaded.value() : QList<core::ParkedCart>());
}

} // namespace

CartController &cartControllerProvider(app::AppContainer &container)
{
    return container.processEntry<CartController>([](app::AppContainer &owner) {
        auto cart = std::make_unique<CartController>();
        // Connected with the cart as context, so the link ends with the cart.
        QObject::connect(&owner, &app::AppContainer::shopScopeChanged, cart.get(), &CartController::reset);
        return cart;
    });
}

ParkedSalesBoot &parkedSalesBootOf(app::ShopScope &scope)
{
    return scope.entry<ParkedSalesBoot>(makeBoot);
}

std::shared_ptr<ParkedSalesBoot> parkedSalesBootProvider(app::AppContainer &container)
{
    return container.scopeEntry<ParkedSalesBoot>(makeBoot);
}

ParkedSalesController &parkedSalesOf(app::ShopScope &scope)
{
    return scope.entry<ParkedSalesController>(makeParkedSales);
}

std::shared_ptr<ParkedSalesController> parkedSalesProvider(app::AppContainer &container)
{
    return container.scopeEntry<ParkedSalesController>(makeParkedSales);
}

ServiceCartController &serviceCartControllerProvider(app::AppContainer &container)
{
    // Made once per container, like the product cart.
    return container.processEntry<ServiceCartController>([](app::AppContainer &owner) {
        auto cart = std::make_unique<ServiceCartController>();
        QObject::connect(&owner, &app::AppContainer::shopScopeChanged, cart.get(), &CartController::reset);
        return cart;
    });
}

} // namespace korvi::cashier
