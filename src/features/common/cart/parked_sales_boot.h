#pragma once

#include "core/live/live_source.h"
#include "core/sale/parked_cart.h"

#include <QFuture>
#include <QList>

namespace korvi::data {
class ParkedSalesRepository;
}

namespace korvi::common {

// The parked carts stored in the repository's shop. Never fails: a failed read gives
// the empty list, so that the start is never blocked and new parked sales are
// numbered from 1.
QFuture<QList<core::ParkedCart>> loadParkedCarts(data::ParkedSalesRepository &repository);

// The parked carts of one shop, read once (at start, or after a shop switch): loading,
// then one value and the end.
class ParkedSalesBoot final : public core::LiveSource<QList<core::ParkedCart>>
{
public:
    explicit ParkedSalesBoot(data::ParkedSalesRepository &repository);
};

} // namespace korvi::common
