/*
 * Builds the profitability figures from the summary's stored totals and takes the estimated profit
 * from them.
 */
#include "data/repositories/reports/period_summary.h"

namespace korvi::data {

core::Profitability PeriodSummary::profitability() const
{
    return core::Profitability{revenue, grossProfit, operatingExpenses, inventoryPurchases};
}

qint64 PeriodSummary::netEstimatedProfit() const
{
    return profitability().estimatedProfit();
}

} // namespace korvi::data
