/*
 * Owed amounts for credit sales, computed without wrapping on absurd stored values.
 */
#include "core/credit/unpaid_sale.h"

#include "core/numeric/wide_math.h"

namespace korvi::core {

qint64 UnpaidSale::remaining() const
{
    return internal::saturatedSub(total, paid);
}

qint64 debtTotal(const QList<UnpaidSale> &sales)
{
    // Summed in internal::Wide and clamped to qint64 only once, at the end.
    internal::Wide sum = 0;
    for (const UnpaidSale &sale : sales) {
        // Only open sales add, so an overpaid sale never lowers the debt.
        if (sale.isOpen())
            sum += sale.remaining();
    }
    return internal::clampToInt64(sum);
}

} // namespace korvi::core
