#include "core/cash/cash_totals.h"

namespace korvi::core {

CashTotals CashTotals::empty(qint64 openingFloat)
{
    return CashTotals{.openingFloat = openingFloat};
}

qint64 CashTotals::collectedTotal() const
{
    return salesCash + salesMobile + salesCard;
}

qint64 CashTotals::theoretical() const
{
    return openingFloat + salesCash + cashIn - cashExpenses - cashOut;
}

qint64 CashTotals::variance(qint64 counted) const
{
    return counted - theoretical();
}

} // namespace korvi::core
