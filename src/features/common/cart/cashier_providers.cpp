/*
 * Attaches the till's objects to the AppContainer. The parked-sales boot and controller are
 * per-shop scope entries, built lazily on the first request. An async start-up entry first waits
 * for the account boot, then for the active shop's boot read. The two carts are process entries
 * that call reset() whenever the container emits shopScopeChanged.
 */
#include "features/common/cart/cashier_providers.h"

#include "runtime/container/app_container.h"
#include "runtime/container/continue_on.h"
#include "data/repositories/sales/failed_future.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cart_sources.h"
#include "features/common/cart/parked_sales_boot.h"
#include "features/common/cart/parked_sales_controller.h"
#include "features/common/cart/service_cart_controller.h"

#include <QPointer>
#include <QPromise>
#include <stdexcept>

namespace korvi::common {

namespace {

using Carts = QList<core::ParkedCart>;

std::unique_ptr<ParkedSalesBoot> makeBoot(app::ShopScope &scope)
{
    return std::make_unique<ParkedSalesBoot>(scope.repository<data::ParkedSalesRepository>());
}

std::unique_ptr<ParkedSalesController> makeParkedSales(app::ShopScope &scope)
{
    auto &repository = scope.repository<data::ParkedSalesRepository>();
    // A boot that has failed holds no value and is treated like one still loading, so the carts
    // are read again here.
    const core::AsyncValue<Carts> &loaded = parkedSalesBootOf(scope).value();
    // Asked for before the boot's read ended (just after a switch): read the carts now
    // rather than start empty and number from 1 again.
    Carts carts = loaded.hasValue() ? loaded.value() : loadParkedCarts(repository).result();
    return std::make_unique<ParkedSalesController>(repository, std::move(carts));
}

// The value of a shop's boot, once it has one.
QFuture<Carts> bootValueOf(ParkedSalesBoot &boot)
{
    // The promise is shared with the lambdas below so that it outlives this function; the future
    // can be returned before it is settled.
    auto promise = std::make_shared<QPromise<Carts>>();
    promise->start();
    QFuture<Carts> future = promise->future();
    const auto settle = [promise, &boot] {
        // A boot without a value, for instance after a failed read, settles with an empty list
        // rather than an error.
        promise->addResult(boot.value().hasValue() ? boot.value().value() : Carts());
        promise->finish();
    };
    // A boot that has already finished will not emit changed again for this read, so waiting on
    // the signal would never settle.
    if (!boot.value().isLoading()) {
        settle();
        return future;
    }
    // The connection is held in a shared pointer so the handler can disconnect itself. The promise
    // therefore gets exactly one result, even if the boot changes again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&boot, &core::LiveSourceBase::changed, &boot, [settle, connection] {
        QObject::disconnect(*connection);
        settle();
    });
    return future;
}

} // namespace

ParkedSalesBoot &parkedSalesBootOf(app::ShopScope &scope)
{
    return scope.entry<ParkedSalesBoot>(makeBoot);
}

std::shared_ptr<app::AsyncEntry<Carts>> parkedSalesBootProvider(app::AppContainer &container)
{
    // The guard lets the deferred lambda notice a destroyed container and fail the future with
    // logic_error instead of using a dangling reference.
    QPointer<app::AppContainer> guard(&container);
    return container.asyncEntry<Carts>(app::EntryKey("parkedSalesBootProvider"), [guard]() -> QFuture<Carts> {
        if (!guard)
            return data::failedFuture<Carts>(std::make_exception_ptr(std::logic_error("The container has ended")));
        // Waits for the account boot, like the first-run check: the shop is opened only
        // once it is chosen.
        return app::chainOn(guard.data(), guard->accountBootProvider()->future(), [guard](const QFuture<app::Done> &) {
            // The scope is taken only after the account boot is done, so it is the shop that boot
            // chose, not one captured earlier.
            std::shared_ptr<app::ShopScope> scope = guard->shopScope();
            return bootValueOf(parkedSalesBootOf(*scope));
        });
    });
}

ParkedSalesController &parkedSalesOf(app::ShopScope &scope)
{
    return scope.entry<ParkedSalesController>(makeParkedSales);
}

std::shared_ptr<ParkedSalesController> parkedSalesProvider(app::AppContainer &container)
{
    return container.scopeEntry<ParkedSalesController>(makeParkedSales);
}

namespace {

template<class Cart>
Cart &keptCart(app::AppContainer &container)
{
    // This factory runs only on the first request; later calls return the same cart.
    return container.processEntry<Cart>([](app::AppContainer &owner) {
        auto cart = std::make_unique<Cart>();
        // The cart is the connection's context, so the connection ends with the cart.
        QObject::connect(&owner, &app::AppContainer::shopScopeChanged, cart.get(), &CartController::reset);
        return cart;
    });
}

} // namespace

CartController &cartControllerProvider(app::AppContainer &container)
{
    return keptCart<CartController>(container);
}

ServiceCartController &serviceCartControllerProvider(app::AppContainer &container)
{
    return keptCart<ServiceCartController>(container);
}

CartController &cartForSource(app::AppContainer &container, QStringView source)
{
    return cartProviderFor(source, cartControllerProvider(container), serviceCartControllerProvider(container));
}

} // namespace korvi::common
