#pragma once

#include "app/container/async_entry.h"
#include "core/sale/parked_cart.h"

#include <QList>
#include <memory>

namespace korvi::app {
class AppContainer;
}

namespace korvi::cashier {

class CartController;
class ParkedSalesController;
class ServiceCartController;

// The till's entries of the container. The controllers belong to the active shop: a
// shop switch makes new ones (an empty cart; the parked sales of the new shop), so no
// line or parked cart of one shop reaches another. Take them again after the
// container's shopScopeChanged().

// The parked carts of the active shop, read once the account boot has chosen that
// shop, and again after a shop switch; the empty list when they cannot be read.
std::shared_ptr<app::AsyncEntry<QList<core::ParkedCart>>> parkedSalesBootProvider(app::AppContainer &container);

// The parked sales of the active shop, starting from what the boot read for it (read
// at once when the boot has not ended for this shop yet).
std::shared_ptr<ParkedSalesController> parkedSalesProvider(app::AppContainer &container);

// The product cart of the till.
std::shared_ptr<CartController> cartControllerProvider(app::AppContainer &container);

// The cart of the services till.
std::shared_ptr<ServiceCartController> serviceCartControllerProvider(app::AppContainer &container);

} // namespace korvi::cashier
