#pragma once

#include "core/credit/payment_allocation.h"
#include "core/credit/unpaid_sale.h"

#include <QList>
#include <QString>

#include <optional>

namespace korvi::core {

// Why a customer payment cannot be taken.
enum class PaymentRefusal {
    // The amount is below 1 Ar.
    invalidAmount,
    // The amount is more than the customer owes.
    exceedsDebt,
};

// "PaymentRefusal.invalidAmount", "PaymentRefusal.exceedsDebt".
QString paymentRefusalText(PaymentRefusal refusal);

// A customer payment spread over credit sales: either its allocations, in the
// order the sales were served, or a refusal and no allocation.
struct AllocationResult
{
    QList<PaymentAllocation> allocations{};
    std::optional<PaymentRefusal> refusal{};

    bool isAccepted() const { return !refusal.has_value(); }

    bool operator==(const AllocationResult &other) const = default;
};

// Spreads a payment over the open sales, oldest first (by sale time, then by
// receipt number): each sale takes what it owes, or what is left, until the
// amount is used up; only the last sale touched may stay open. An amount
// below 1 is refused as invalidAmount, one above the debt as exceedsDebt.
AllocationResult allocatePayment(qint64 amount, const QList<UnpaidSale> &sales);

} // namespace korvi::core
