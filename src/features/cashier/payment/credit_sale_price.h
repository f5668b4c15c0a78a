#pragma once

#include "core/live/live_source.h"
#include "core/loyalty/loyalty_tier.h"
#include "core/sale/cart.h"
#include "data/local/tables/customers_table.h"

#include <QFuture>
#include <QList>
#include <memory>

namespace korvi::data {
class CustomersRepository;
}

namespace korvi::cashier {

// What a credit sale of a cart comes to once a customer owes it.
struct CreditSalePrice
{
    // The loyalty rate the sale takes, in basis points.
    qint64 loyaltyPercentBp = 0;
    // The cart's total at that rate, fees included: what the customer owes before
    // any down payment.
    qint64 amountDue = 0;
};

// The loyalty rate, in basis points, that `customerId` has reached with what they
// spent: the rate of their tier, 0 below the first. `tiers` is read at the call.
QFuture<qint64> loyaltyRateOf(const QString &customerId, data::CustomersRepository &customers,
                              const core::LiveSource<QList<core::LoyaltyTier>> *tiers);

// The price of a credit sale of `cart` owed by `customer`: the cart's own loyalty rate
// when `customer` is the cart's customer, else the rate of the tier that customer has
// reached with what they spent (0 below the first tier); no rate for a service cart,
// which gets no loyalty discount whoever owes it. The pay-later sheet shows this
// total and checks the down payment against it, and the sale is recorded at this rate,
// so that the debt told is the debt stored. `tiers` is read at the call.
QFuture<CreditSalePrice> creditSalePrice(const core::Cart &cart, const data::Customer &customer,
                                         data::CustomersRepository &customers,
                                         const core::LiveSource<QList<core::LoyaltyTier>> *tiers);

} // namespace korvi::cashier
