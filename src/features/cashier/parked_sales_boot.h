#pragma once

#include "core/sale/parked_cart.h"

#include <QFuture>
#include <QList>

namespace korvi::data {
class ParkedSalesRepository;
}

namespace korvi::cashier {

// The parked carts stored in the repository's shop, read at start (and after a shop
// switch). Never fails: a failed read gives the empty list, so that the start is never
// blocked and new parked sales are numbered from 1.
QFuture<QList<core::ParkedCart>> loadParkedCarts(data::ParkedSalesRepository &repository);

} // namespace korvi::cashier
