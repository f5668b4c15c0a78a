#include "features/cashier/cashier_entries.h"

#include "app/container/app_container.h"
#include "app/container/continue_on.h"
#include "features/cashier/cart_controller.h"
#include "features/cashier/parked_sales_boot.h"
#include "features/cashier/parked_sales_controller.h"
#include "features/cashier/service_cart_controller.h"

#include "data/repositories/sales/failed_future.h"

#include <QPointer>
#include <stdexcept>

namespace korvi::cashier {

namespace {

using Carts = QList<core::ParkedCart>;

// What the boot read in one shop, kept with that shop, so that the controller of a
// shop never starts from another shop's carts.
struct BootReadOfShop
{
    std::optional<Carts> carts;
};

BootReadOfShop &bootReadOf(app::ShopScope &scope)
{
    return scope.entry<BootReadOfShop>([](app::ShopScope &) { return std::make_unique<BootReadOfShop>(); });
}

} // namespace

std::shared_ptr<app::AsyncEntry<Carts>> parkedSalesBootProvider(app::AppContainer &container)
{
    QPointer<app::AppContainer> guard(&container);
    return container.asyncEntry<Carts>(app::EntryKey("parkedSalesBootProvider"), [guard]() -> QFuture<Carts> {
        if (!guard)
            return data::failedFuture<Carts>(std::make_exception_ptr(std::logic_error("The container has ended")));
        // Waits for the account boot, like the first-run check, so that it reads the
        // carts of the shop that the boot opens.
        return app::chainOn(guard.data(), guard->accountBootProvider()->future(), [guard](const QFuture<app::Done> &) {
            std::shared_ptr<app::ShopScope> scope = guard->shopScope();
            QFuture<Carts> read = loadParkedCarts(scope->repository<data::ParkedSalesRepository>());
            return app::continueOn(guard.data(), read, [scope](QFuture<Carts> done) {
                bootReadOf(*scope).carts = done.result();
                return done.result();
            });
        });
    });
}

std::shared_ptr<ParkedSalesController> parkedSalesProvider(app::AppContainer &container)
{
    return container.scopeEntry<ParkedSalesController>([](app::ShopScope &scope) {
        auto &repository = scope.repository<data::ParkedSalesRepository>();
        std::optional<Carts> carts = bootReadOf(scope).carts;
        // Asked for before the boot ended in this shop (just after a switch): read the
        // carts now rather than start empty and give numbers already stored.
        if (!carts)
            carts = loadParkedCarts(repository).result();
        return std::make_unique<ParkedSalesController>(repository, *carts);
    });
}

std::shared_ptr<CartController> cartControllerProvider(app::AppContainer &container)
{
    return container.scopeEntry<CartController>(
        [](app::ShopScope &) { return std::make_unique<CartController>(); });
}

std::shared_ptr<ServiceCartController> serviceCartControllerProvider(app::AppContainer &container)
{
    return container.scopeEntry<ServiceCartController>(
        [](app::ShopScope &) { return std::make_unique<ServiceCartController>(); });
}

} // namespace korvi::cashier
