/*
 * Text form and hash for PaymentAllocation; the hash mixes saleId and amount, the two fields
 * operator== compares, so equal allocations hash alike.
 */
#include "core/credit/payment_allocation.h"

namespace korvi::core {

QString PaymentAllocation::toString() const
{
    return QStringLiteral("PaymentAllocation(") + saleId + QStringLiteral(", ") + QString::number(amount)
           + QLatin1Char(')');
}

size_t qHash(const PaymentAllocation &allocation, size_t seed) noexcept
{
    return qHashMulti(seed, allocation.saleId, allocation.amount);
}

} // namespace korvi::core
