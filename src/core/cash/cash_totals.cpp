#include "core/cash/cash_totals.h"

#include "core/numeric/wide_math.h"

namespace korvi::core {

// The figures come from stored rows, which a damaged backup or another device may fill
// with absurd amounts: they are summed in 128 bits and clamped, never wrapped.
using internal::clampToInt64;
using internal::Wide;

CashTotals CashTotals::empty(qint64 openingFloat)
{
    return CashTotals{.openingFloat = openingFloat};
}

qint64 CashTotals::collectedTotal() const
{
    return clampToInt64(Wide(salesCash) + salesMobile + salesCard);
}

qint64 CashTotals::theoretical() const
{
    return clampToInt64(Wide(openingFloat) + salesCash + cashIn - cashExpenses - cashOut);
}

qint64 CashTotals::variance(qint64 counted) const
{
    return internal::saturatedSub(counted, theoretical());
}

} // namespace korvi::core
