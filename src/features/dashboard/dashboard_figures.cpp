/*
 * Stateless helpers that turn the dashboard's live values into display figures, time windows and
 * coaching indicators. The screens call them on each rebuild with whatever values have arrived. A
 * shared rounding helper rounds every percentage the same way. A shared stock check makes the
 * alert list and the top-product warning agree on what counts as low.
 */
#include "features/dashboard/dashboard_figures.h"

#include "core/reports/report_ranges.h"
#include "data/local/prefs/auto_daily_goal.h"
#include "data/local/tables/product_quantity.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace korvi::dashboard {

namespace {

// std::round sends halves away from zero, so 2.5 gives 3 and -2.5 gives -3. A rise and a fall of
// the same size therefore round to the same magnitude.
qint64 roundedRatio(double value)
{
    return qint64(std::round(value)); // halves away from zero
}

// Out of stock and low are the two statuses that raise an alert; every other status does not.
bool isAlert(const data::Product &product)
{
    const core::StockStatus status = data::ProductQuantity(product).stockStatus();
    return status == core::StockStatus::rupture || status == core::StockStatus::faible;
}

} // namespace

std::optional<qint64> deltaPct(qint64 current, qint64 previous)
{
    // A change from 0 has no ratio, so the caller shows no delta. Example: 5 against 8 gives -300
    // ÷ 8 = -37.5, rounded to -38.
    if (previous == 0)
        return std::nullopt;
    // The difference times 100 in integers, the division in floating point.
    return roundedRatio(double((current - previous) * 100) / double(previous));
}

qint64 averageTicket(qint64 revenue, qint64 sales)
{
    // Integer division truncates, so 10 000 Ar over 3 sales gives 3 333. Zero or negative sales
    // give 0 instead of dividing.
    return sales < 1 ? 0 : revenue / sales;
}

std::optional<qint64> averageMargin(qint64 profit, qint64 revenue)
{
    if (revenue < 1)
        return std::nullopt;
    // Example: a profit of 2 500 on a revenue of 10 000 gives 25.
    return roundedRatio(double(profit) * 100.0 / double(revenue));
}

std::optional<int> bestWeekday(const QList<data::DayBucket> &buckets)
{
    // Ties go to the weekday met first, because the scan below replaces only on a strictly larger
    // sum. Starting bestSum at 0 means that when every sum is 0 or negative, the result is none.
    QList<int> order; // weekdays in the order first met
    QHash<int, qint64> sums;
    for (const data::DayBucket &bucket : buckets) {
        const int weekday = bucket.day.date().dayOfWeek();
        if (!sums.contains(weekday))
            order.append(weekday);
        sums[weekday] += bucket.total;
    }
    std::optional<int> best;
    qint64 bestSum = 0;
    for (const int weekday : order) {
        if (sums.value(weekday) > bestSum) {
            bestSum = sums.value(weekday);
            best = weekday;
        }
    }
    return best;
}

int risingDays(const QList<data::DayBucket> &buckets)
{
    int count = 0;
    // Counts backwards while each total beats the one before it, and stops at the first non-rise.
    // Example: totals 5, 3, 4, 6 give 2 (6 > 4, 4 > 3, then 3 > 5 fails). One bucket or none gives
    // 0.
    for (qsizetype i = buckets.size() - 1; i > 0 && buckets[i].total > buckets[i - 1].total; --i)
        ++count;
    return count;
}

int DailyGoal::percent() const
{
    // Example: a progress of 0.335 gives 33.5, rounded to 34.
    return int(roundedRatio(progress * 100.0));
}

DailyGoal dailyGoal(std::optional<qint64> stored, const QList<data::DayBucket> &week, QDate today, qint64 collected)
{
    DailyGoal result;
    if (stored) {
        result.goal = *stored;
    } else {
        // Only the week's other days feed the automatic goal, so today's partial takings do not
        // pull it down. When autoDailyGoal gives nothing, the goal is 0.
        QList<qint64> previousDays;
        for (const data::DayBucket &bucket : week) {
            if (bucket.day.date() != today)
                previousDays.append(bucket.total);
        }
        result.goal = data::autoDailyGoal(previousDays).value_or(0);
    }
    // A goal below 1 leaves progress at 0, which avoids dividing by zero or by a negative goal.
    if (result.goal >= 1)
        result.progress = std::clamp(double(collected) / double(result.goal), 0.0, 1.0);
    // Remaining stays between 0 and the goal. With a goal of 50 000, collecting 20 000 leaves 30
    // 000 and collecting 60 000 leaves 0. A goal of 0 always leaves 0, so reached() is true.
    result.remaining = std::clamp(result.goal - collected, qint64(0), std::max(result.goal, qint64(0)));
    return result;
}

QList<data::Product> stockAlerts(const QList<data::Product> &active)
{
    QList<data::Product> alerts;
    for (const data::Product &product : active) {
        if (isAlert(product))
            alerts.append(product);
    }
    // A stable sort keeps the input order among products with equal stock.
    std::stable_sort(alerts.begin(), alerts.end(), [](const data::Product &a, const data::Product &b) {
        return data::ProductQuantity(a).stockMilli() < data::ProductQuantity(b).stockMilli();
    });
    return alerts;
}

DashboardWindows dashboardWindows(QDate today)
{
    // Each window is half-open and, where it ends with today, stops at the next midnight. days56
    // starts 55 days back so that it holds 56 days counting today. soldWindow starts 30 days back,
    // which gives 31 days.
    const QDateTime start = today.startOfDay();
    const QDateTime tomorrow = today.addDays(1).startOfDay();
    DashboardWindows w;
    w.today = core::dayRange(today);
    w.yesterday = core::dayRange(today.addDays(-1));
    w.week = core::weekRange(start);
    // The previous week is the seven days ending exactly where this week starts, so the two never
    // overlap.
    w.previousWeek = {w.week.start.date().addDays(-7).startOfDay(), w.week.start};
    w.days56 = {today.addDays(-55).startOfDay(), tomorrow};
    w.soldWindow = {today.addDays(-30).startOfDay(), tomorrow};
    return w;
}

core::CoachingInput coachingInput(const CoachingFacts &facts, const QDateTime &now)
{
    core::CoachingInput input;
    input.revenue = facts.week.revenue;
    input.previousRevenue = facts.previousWeek.revenue;
    input.salesCount = int(facts.week.salesCount);
    // A product counts as dormant only if three things hold: it was created before midnight seven
    // days ago, the sold set is known, and the product is missing from that set. When the set is
    // unknown, no product counts.
    const QDateTime dormantBefore = now.date().addDays(-7).startOfDay();
    for (const data::Product &product : facts.activeProducts) {
        const core::StockStatus status = data::ProductQuantity(product).stockStatus();
        input.outOfStockCount += status == core::StockStatus::rupture ? 1 : 0;
        input.lowStockCount += status == core::StockStatus::faible ? 1 : 0;
        // A missing cost means a selling price of at least 1 with a purchase price of exactly 0.
        if (product.salePrice >= 1 && product.purchasePrice == 0)
            ++input.missingCostCount;
        if (facts.soldIds && product.createdAt < dormantBefore && !facts.soldIds->contains(product.id))
            ++input.dormantCount;
    }
    // The top seller is matched to the active products by name. The first product with that name
    // decides whether it is in alert. An empty name or no match leaves it not low.
    if (!facts.topProducts.isEmpty()) {
        const QString name = facts.topProducts.first().name;
        input.topProductName = name;
        if (!name.isEmpty()) {
            const auto named = std::find_if(facts.activeProducts.begin(), facts.activeProducts.end(),
                                            [&name](const data::Product &product) { return product.name == name; });
            input.topProductLow = named != facts.activeProducts.end() && isAlert(*named);
        }
    }
    // Both day indicators read the 56-day buckets in the order given, and risingDays counts back
    // from the last bucket.
    input.bestWeekday = bestWeekday(facts.days56);
    input.risingDays = risingDays(facts.days56);
    return input;
}

} // namespace korvi::dashboard
