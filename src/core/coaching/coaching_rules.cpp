/*
 * Derives the week's coaching tips from a `CoachingInput`. Each helper appends zero or one tip to
 * the shared list; `addSalesTrend` can also return early with only `noSales`. The order of the
 * steps in `buildCoachingTips` is the order the tips are shown, so moving a step reorders the
 * screen.
 */
#include "core/coaching/coaching_rules.h"

#include <cmath>
#include <limits>

namespace korvi::core {

namespace {

// A change of revenue within ±4 % (after rounding) is noise, not a trend.
constexpr qint64 kTrendThresholdPercent = 5;
// Three or more consecutive rising days earn a `rising` tip; two do not.
constexpr int kRisingDaysThreshold = 3;

// Percent change rounded half away from zero. Held within qint64 so that an
// absurd ratio (a previous week of 1 Ar) cannot overflow the conversion.
qint64 percentChange(qint64 revenue, qint64 previousRevenue)
{
    // Computed in `double` so neither the difference nor the ratio can overflow `qint64`.
    // `previousRevenue` is positive here because `addSalesTrend` returns earlier otherwise. For
    // example, 105 000 against 100 000 gives 5.0.
    const double change = (static_cast<double>(revenue) - static_cast<double>(previousRevenue))
                          / static_cast<double>(previousRevenue) * 100.0;
    const double rounded = std::round(change);
    constexpr double limit = 9.0e18;
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    // The floor is `min() + 1`, not `min()`, so that `-p` in `addSalesTrend` stays representable.
    if (rounded <= -limit)
        return std::numeric_limits<qint64>::min() + 1;
    return static_cast<qint64>(rounded);
}

void addSalesTrend(const CoachingInput &input, QList<CoachingTip> &tips)
{
    // With no sales, only `noSales` comes from this step and the percent comparison is skipped.
    if (input.salesCount == 0) {
        tips.append({CoachingTone::info, CoachingTipKind::noSales, 0, std::nullopt});
        return;
    }
    // A previous week of zero or less leaves no base to compare against, so no trend tip is added.
    // This return also keeps `percentChange` from dividing by zero.
    if (input.previousRevenue <= 0)
        return;
    const qint64 p = percentChange(input.revenue, input.previousRevenue);
    // 104 000 against 100 000 rounds to 4, which gives no tip. 95 000 gives -5, which adds
    // `revenueDown` with value 5, since the drop is stored as a positive number.
    if (p >= kTrendThresholdPercent)
        tips.append({CoachingTone::good, CoachingTipKind::revenueUp, p, std::nullopt});
    else if (p <= -kTrendThresholdPercent)
        tips.append({CoachingTone::warn, CoachingTipKind::revenueDown, -p, std::nullopt});
}

void addStock(const CoachingInput &input, QList<CoachingTip> &tips)
{
    // Out of stock hides "low": the owner has one thing to act on first.
    if (input.outOfStockCount >= 1)
        tips.append({CoachingTone::warn, CoachingTipKind::restock, input.outOfStockCount, std::nullopt});
    else if (input.lowStockCount >= 1)
        tips.append({CoachingTone::info, CoachingTipKind::lowStock, input.lowStockCount, std::nullopt});
}

void addTopProduct(const CoachingInput &input, QList<CoachingTip> &tips)
{
    // An absent or empty best-seller name yields neither `topRestock` nor `pushTop`.
    if (!input.topProductName || input.topProductName->isEmpty())
        return;
    if (input.topProductLow)
        tips.append({CoachingTone::warn, CoachingTipKind::topRestock, 0, input.topProductName});
    else
        tips.append({CoachingTone::info, CoachingTipKind::pushTop, 0, input.topProductName});
}

} // namespace

QList<CoachingTip> buildCoachingTips(const CoachingInput &input)
{
    QList<CoachingTip> tips;
    addSalesTrend(input, tips);
    if (input.risingDays >= kRisingDaysThreshold)
        tips.append({CoachingTone::good, CoachingTipKind::rising, input.risingDays, std::nullopt});
    addStock(input, tips);
    addTopProduct(input, tips);
    if (input.dormantCount >= 1)
        tips.append({CoachingTone::info, CoachingTipKind::dormant, input.dormantCount, std::nullopt});
    if (input.bestWeekday)
        tips.append({CoachingTone::info, CoachingTipKind::bestDay, *input.bestWeekday, std::nullopt});
    // The guard avoids dividing by zero. Integer division truncates, so 10 000 Ar over 3 sales
    // gives an average ticket of 3 333.
    if (input.salesCount >= 1) {
        tips.append({CoachingTone::info, CoachingTipKind::raiseTicket,
                     input.revenue / input.salesCount, std::nullopt});
    }
    if (input.missingCostCount >= 1) {
        tips.append({CoachingTone::info, CoachingTipKind::missingCost, input.missingCostCount,
                     std::nullopt});
    }
    return tips;
}

} // namespace korvi::core
