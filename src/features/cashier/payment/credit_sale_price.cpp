/*
 * Prices a credit sale for one customer. priceAt rebuilds the cart with that customer and a
 * loyalty rate, then reads the rate and total back. creditSalePrice chooses the rate. A service
 * cart gets 0 and the cart's own customer keeps the cart's rate, both as ready futures. Any other
 * customer gets the tier rate that loyaltyRateOf finds from their total spent.
 */
#include "features/cashier/payment/credit_sale_price.h"

#include "core/live/ready_future.h"
#include "data/repositories/customers/customers_repository.h"

namespace korvi::cashier {

namespace {

CreditSalePrice priceAt(const core::Cart &cart, const data::Customer &customer, qint64 loyaltyPercentBp)
{
    const core::Cart owed = cart.withCustomer(customer.id, loyaltyPercentBp, customer.name);
    // Both the rate and the total are read from the rebuilt cart, so the price and the rate stored
    // with the sale come from one cart.
    return {.loyaltyPercentBp = owed.loyaltyPercentBp(), .amountDue = owed.total()};
}

} // namespace

QFuture<CreditSalePrice> creditSalePrice(const core::Cart &cart, const data::Customer &customer,
                                         data::CustomersRepository &customers,
                                         const core::LiveSource<QList<core::LoyaltyTier>> *tiers)
{
    // A service sale gets no loyalty discount, whatever the customer's tier.
    if (cart.kind() == core::CartKind::service)
        return core::readyFuture(priceAt(cart, customer, 0));
    if (cart.customerId() == customer.id)
        return core::readyFuture(priceAt(cart, customer, cart.loyaltyPercentBp()));
    // cart and customer are captured by value because the continuation runs once the spending sum
    // arrives, possibly after the caller's references are gone.
    return loyaltyRateOf(customer.id, customers, tiers).then([cart, customer](qint64 rate) {
        return priceAt(cart, customer, rate);
    });
}

QFuture<qint64> loyaltyRateOf(const QString &customerId, data::CustomersRepository &customers,
                              const core::LiveSource<QList<core::LoyaltyTier>> *tiers)
{
    // Read here, on the thread of the screens: the rest runs where the sum was made.
    const QList<core::LoyaltyTier> levels
        = tiers && tiers->value().hasValue() ? tiers->value().value() : QList<core::LoyaltyTier>();
    // Only the copied tier list goes into the continuation; the live source itself is never
    // touched off the screens' thread.
    return customers.totalSpentOf(customerId).then([levels](qint64 spent) {
        const std::optional<core::LoyaltyTier> tier = core::tierFor(spent, levels);
        // With no tier reached, for example an empty list when the source is null or not loaded,
        // the rate is 0.
        return tier ? tier->percentBp : qint64(0);
    });
}

} // namespace korvi::cashier
