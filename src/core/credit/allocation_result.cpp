/*
 * Splits a customer payment over their open unpaid sales, oldest first, or refuses it as a whole.
 * paymentRefusalText turns each refusal into a fixed key text.
 */
#include "core/credit/allocation_result.h"

#include <algorithm>

namespace korvi::core {

QString paymentRefusalText(PaymentRefusal refusal)
{
    switch (refusal) {
    case PaymentRefusal::invalidAmount:
        return QStringLiteral("PaymentRefusal.invalidAmount");
    case PaymentRefusal::exceedsDebt:
        break;
    }
    // Reached for exceedsDebt and also for any value outside the enum.
    return QStringLiteral("PaymentRefusal.exceedsDebt");
}

AllocationResult allocatePayment(qint64 amount, const QList<UnpaidSale> &sales)
{
    // Zero and negative amounts are refused before any sale is examined.
    if (amount < 1)
        return {{}, PaymentRefusal::invalidAmount};

    QList<UnpaidSale> open;
    std::copy_if(sales.cbegin(), sales.cend(), std::back_inserter(open),
                 [](const UnpaidSale &sale) { return sale.isOpen(); });
    // A payment larger than the open debt is refused outright. It is never partly applied.
    if (debtTotal(open) < amount)
        return {{}, PaymentRefusal::exceedsDebt};

    std::stable_sort(open.begin(), open.end(), [](const UnpaidSale &a, const UnpaidSale &b) {
        if (a.soldAt != b.soldAt)
            return a.soldAt < b.soldAt;
        return a.receiptNumber < b.receiptNumber;
    });

    AllocationResult result;
    qint64 left = amount;
    // Example: a payment of 1500 against open sales with 1000 and 800 remaining, oldest first,
    // gives shares of 1000 and then 500. The second sale is left with 300 still owing.
    for (const UnpaidSale &sale : open) {
        if (left <= 0)
            break;
        const qint64 share = std::min(left, sale.remaining());
        result.allocations.append({sale.saleId, share});
        left -= share;
    }
    return result;
}

} // namespace korvi::core
