#pragma once

#include "core/coaching/coaching_input.h"
#include "core/reports/date_time_range.h"
#include "data/local/tables/products_table.h"
#include "data/repositories/reports/day_bucket.h"
#include "data/repositories/reports/period_summary.h"
#include "data/repositories/reports/top_product.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QtGlobal>
#include <optional>

// The figures that the dashboard and the coaching screen derive from their live
// values. The rules of the tips, the automatic goal and the stock status stay where
// they are defined; these functions only gather their inputs.
namespace korvi::dashboard {

// round((current − previous) × 100 ÷ previous), halves away from zero; none when
// `previous` is 0.
std::optional<qint64> deltaPct(qint64 current, qint64 previous);

// Revenue ÷ sales in integer division; 0 without a sale.
qint64 averageTicket(qint64 revenue, qint64 sales);

// round(profit × 100 ÷ revenue) when the revenue is at least 1 Ar.
std::optional<qint64> averageMargin(qint64 profit, qint64 revenue);

// The weekday (1 = Monday ... 7 = Sunday) with the largest positive sum of the buckets;
// on a tie the one met first in the buckets; none when no sum is above 0.
std::optional<int> bestWeekday(const QList<data::DayBucket> &buckets);

// How many times in a row, going back from the last bucket, a bucket's total is above
// the one before it.
int risingDays(const QList<data::DayBucket> &buckets);

// The goal block of a day: the stored goal, or the automatic one over the week's days
// before `today`.
struct DailyGoal
{
    qint64 goal = 0;
    double progress = 0; // 0 … 1
    qint64 remaining = 0; // 0 … goal

    int percent() const;
    bool reached() const { return remaining < 1; }
};
DailyGoal dailyGoal(std::optional<qint64> stored, const QList<data::DayBucket> &week, QDate today, qint64 collected);

// The active products out of stock or low, smallest stock first.
QList<data::Product> stockAlerts(const QList<data::Product> &active);

// The half-open periods of local time the two screens read, from the day `today`.
struct DashboardWindows
{
    core::DateTimeRange today;
    core::DateTimeRange yesterday;
    core::DateTimeRange week;         // the seven days ending today
    core::DateTimeRange previousWeek; // the seven days before
    core::DateTimeRange days56;       // the 56 days ending today
    core::DateTimeRange soldWindow;   // the 31 days ending today
};
DashboardWindows dashboardWindows(QDate today);

// The live values the coaching indicators are drawn from, as far as they are known:
// an unknown value is absent (0, an empty list, no sold-product set).
struct CoachingFacts
{
    data::PeriodSummary week;
    data::PeriodSummary previousWeek;
    QList<data::TopProduct> topProducts;
    QList<data::Product> activeProducts;
    QList<data::DayBucket> days56;
    std::optional<QSet<QString>> soldIds;
};

// The eleven indicators of the coaching rules for `now`.
core::CoachingInput coachingInput(const CoachingFacts &facts, const QDateTime &now);

} // namespace korvi::dashboard
