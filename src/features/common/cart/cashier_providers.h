#pragma once

#include "runtime/container/async_entry.h"
#include "core/sale/parked_cart.h"

#include <QList>
#include <QStringView>
#include <memory>

namespace korvi::app {
class AppContainer;
class ShopScope;
} // namespace korvi::app

namespace korvi::common {

class CartController;
class ParkedSalesBoot;
class ParkedSalesController;
class ServiceCartController;

// The till's objects, attached to the container. No line or parked cart of one shop
// reaches another: the parked sales are rebuilt with each shop (take them again after
// the container's shopScopeChanged()), the carts start again empty. The ...Of(scope)
// forms serve live entries, which are built on a scope.

// The parked carts read once from the scope's shop file (an empty list when that fails).
ParkedSalesBoot &parkedSalesBootOf(app::ShopScope &scope);

// The start-up step of the parked sales: the carts of the active shop, read once the
// account boot has chosen that shop (so the shop opened is the one read), and again
// after each shop switch.
std::shared_ptr<app::AsyncEntry<QList<core::ParkedCart>>> parkedSalesBootProvider(app::AppContainer &container);

// The parked sales controller, starting from what the boot read in its shop (read at
// once when it has not been yet, so that numbers already stored are never given again).
ParkedSalesController &parkedSalesOf(app::ShopScope &scope);
std::shared_ptr<ParkedSalesController> parkedSalesProvider(app::AppContainer &container);

// The product cart of the till: made at its first use and kept for the container's
// life; it starts again empty when the active shop changes, since its lines name the
// old shop's products.
CartController &cartControllerProvider(app::AppContainer &container);

// The cart of the services till, kept and emptied on a shop switch likewise.
ServiceCartController &serviceCartControllerProvider(app::AppContainer &container);

// The cart that a payment route's "source" names (cartProviderFor over the two above).
CartController &cartForSource(app::AppContainer &container, QStringView source);

} // namespace korvi::common
