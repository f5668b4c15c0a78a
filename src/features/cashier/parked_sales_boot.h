#pragma once

#include "core/live/live_source.h"
#include "core/sale/parked_cart.h"

#include <QList>

namespace korvi::data {
class ParkedSalesRepository;
}

namespace korvi::cashier {

// The parked carts of the active shop, read once at start (or after a shop switch):
// loading, then one value and the end. A failed read gives the empty list, so that
// the start is never blocked and new parked sales are numbered from 1.
class ParkedSalesBoot final : public core::LiveSource<QList<core::ParkedCart>>
{
public:
    explicit ParkedSalesBoot(data::ParkedSalesRepository &repository);
};

} // namespace korvi::cashier
