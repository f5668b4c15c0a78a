/*
 * Unit tests for the pure dashboard figures: percentage deltas, average ticket and margin, rising
 * days, best weekday, the daily goal, stock alerts, the coaching inputs and the date windows. The
 * days helper turns a list of totals into day buckets ending on a fixed Saturday, and the product
 * helper builds products whose id is the lowercased name, which the coaching test relies on when
 * it lists sold ids. No database or widget is involved, so each expectation is a direct trace of
 * the inputs.
 */
#include "features/dashboard/dashboard_figures.h"

#include <gtest/gtest.h>

namespace korvi::dashboard {
namespace {

using namespace Qt::StringLiterals;

// Buckets of consecutive days ending on 15 June 2024 (a Saturday), oldest first.
QList<data::DayBucket> days(const QList<qint64> &totals, QDate last = QDate(2024, 6, 15))
{
    QList<data::DayBucket> buckets;
    for (qsizetype i = 0; i < totals.size(); ++i)
        buckets.append({last.addDays(i - totals.size() + 1).startOfDay(), totals[i]});
    return buckets;
}

struct DeltaCase
{
    const char *name;
    qint64 current;
    qint64 previous;
    std::optional<qint64> expected;
};

TEST(DashboardFiguresTest, DeltaIsRoundedHalfAwayFromZeroAndAbsentAgainstNothing)
{
    // A delta is (current − previous) / previous in percent: 1005 against 1000 is 0.5 % and rounds
    // to 1, 995 gives −1, 1004 gives 0.4 and rounds to 0; a previous of 0 gives no value at all.
    const DeltaCase cases[] = {
        {"up by half", 15000, 10000, 50},
        {"down by half", 5000, 10000, -50},
        {"equal", 10000, 10000, 0},
        {"nothing before", 5000, 0, std::nullopt},
        {"nothing on both", 0, 0, std::nullopt},
        {"half up away from zero", 1005, 1000, 1},  // 0.5 %
        {"half down away from zero", 995, 1000, -1}, // -0.5 %
        {"just under a half", 1004, 1000, 0},
        {"triple", 3, 1, 200},
    };
    for (const DeltaCase &c : cases)
        EXPECT_EQ(deltaPct(c.current, c.previous), c.expected) << c.name;
}

TEST(DashboardFiguresTest, TicketAndMarginGuardAgainstNoSale)
{
    // 10000 over 3 sales yields 3333; no sale yields 0 rather than a division by zero.
    EXPECT_EQ(averageTicket(10000, 3), 3333);
    EXPECT_EQ(averageTicket(10000, 0), 0);
    // The margin is profit over revenue in percent, rounded half away from zero like deltas; a
    // revenue of 0 yields no value.
    EXPECT_EQ(averageMargin(2500, 10000), 25);
    EXPECT_EQ(averageMargin(1, 200), 1); // 0.5 % goes up
    EXPECT_EQ(averageMargin(-1, 200), -1);
    EXPECT_EQ(averageMargin(500, 0), std::nullopt);
}

TEST(DashboardFiguresTest, RisingDaysCountBackFromTodayUntilTheFirstDrop)
{
    // Counting stops at the first step back that is not a strict rise: {50, 10, 20, 30, 40} gives
    // 3 because 10 < 50 ends it, and equal totals give 0.
    const std::pair<QList<qint64>, int> cases[] = {
        {{10, 20, 30}, 2}, {{30, 20, 30}, 1}, {{30}, 0}, {{}, 0}, {{5, 5, 5}, 0}, {{50, 10, 20, 30, 40}, 3},
    };
    for (const auto &[totals, expected] : cases)
        EXPECT_EQ(risingDays(days(totals)), expected) << "buckets " << totals.size();
}

TEST(DashboardFiguresTest, BestWeekdayIsTheLargestSumAndTheFirstMetOnATie)
{
    // 14 days from Sunday 2 June to Saturday 15 June: 2 June is a Sunday (7).
    QList<qint64> totals(14, 0);
    // Weekdays use Qt numbering, Monday 1 to Sunday 7; all-zero totals give no best day.
    EXPECT_EQ(bestWeekday(days(totals)), std::nullopt);
    totals[2] = 500;  // Tuesday 4 June
    totals[9] = 500;  // Tuesday 11 June
    totals[5] = 1000; // Friday 7 June
    // Tuesday sums 500 + 500 and Friday 1000; the sums are equal and the Tuesday bucket comes
    // first in the list.
    EXPECT_EQ(bestWeekday(days(totals)), 2) << "a tie: Tuesday is met before Friday";
    totals[12] = 1; // Friday 14 June: Friday now ahead
    EXPECT_EQ(bestWeekday(days(totals)), 5);
    // Equal sums: the weekday whose first bucket comes earlier wins.
    QList<qint64> tie(14, 0);
    tie[6] = 700;  // Saturday 8 June
    tie[1] = 700;  // Monday 3 June
    // Monday (index 1) and Saturday (index 6) both sum 700; Monday's bucket comes first, so the
    // result is 1.
    EXPECT_EQ(bestWeekday(days(tie)), 1);
}

TEST(DashboardFiguresTest, TheGoalIsTheStoredOneOrTheAutomaticOneOverThePreviousDays)
{
    const QDate today(2024, 6, 15);
    // The six previous days collected 12 000, 0 and 13 000; today does not count.
    const QList<data::DayBucket> week = days({12000, 0, 13000, 0, 0, 0, 99000});
    // 7500 taken against a goal of 15000 gives progress 0.5, 50 % and 7500 left; today's 99000
    // changes none of it.
    DailyGoal goal = dailyGoal(std::nullopt, week, today, 7500);
    EXPECT_EQ(goal.goal, 15000);
    EXPECT_DOUBLE_EQ(goal.progress, 0.5);
    EXPECT_EQ(goal.percent(), 50);
    EXPECT_EQ(goal.remaining, 7500);
    EXPECT_FALSE(goal.reached());

    // A stored goal wins over the automatic one; 50000 taken against 40000 caps progress at 1.0
    // and remaining at 0.
    goal = dailyGoal(40000, week, today, 50000);
    EXPECT_EQ(goal.goal, 40000);
    EXPECT_DOUBLE_EQ(goal.progress, 1.0);
    EXPECT_EQ(goal.percent(), 100);
    EXPECT_EQ(goal.remaining, 0);
    EXPECT_TRUE(goal.reached());

    // With nothing taken on the six previous days the automatic goal is 0, which counts as reached
    // with 0 %.
    goal = dailyGoal(std::nullopt, days({0, 0, 0, 0, 0, 0, 3000}), today, 3000);
    EXPECT_EQ(goal.goal, 0);
    EXPECT_EQ(goal.percent(), 0);
    EXPECT_TRUE(goal.reached());
}

data::Product product(const QString &name, qint64 stockMilli, qint64 sale = 1000, qint64 purchase = 500,
                      QDateTime created = QDate(2024, 1, 1).startOfDay())
{
    data::Product p;
    // The id is the lowercased name, so the soldIds set below can name products as "sel" or
    // "vieux".
    p.id = name.toLower();
    p.name = name;
    p.stockQtyMilli = stockMilli;
    p.salePrice = sale;
    p.purchasePrice = purchase;
    p.createdAt = created;
    return p;
}

TEST(DashboardFiguresTest, StockAlertsAreOutOrLowSmallestFirst)
{
    // Stocks are in thousandths: 20 and 5.5 units raise no alert, while −1, 0 and 3 do, and the
    // list is sorted by stock ascending.
    const QList<data::Product> alerts =
        stockAlerts({product(u"Riz"_s, 20000), product(u"Sel"_s, 3000), product(u"Lait"_s, -1000),
                     product(u"Sucre"_s, 0), product(u"Thé"_s, 5500)});
    QStringList names;
    for (const data::Product &p : alerts)
        names.append(p.name);
    EXPECT_EQ(names, (QStringList{u"Lait"_s, u"Sucre"_s, u"Sel"_s}));
}

TEST(DashboardFiguresTest, CoachingIndicatorsComeFromTheLiveValues)
{
    const QDateTime now(QDate(2024, 6, 15), QTime(10, 30));
    CoachingFacts facts;
    facts.week.revenue = 150000;
    facts.week.salesCount = 12;
    facts.previousWeek.revenue = 100000;
    // Expected: one out of stock (Riz at 0), one low (Sel at 2 units), one missing cost (Sel sells
    // at 2000 with a purchase price of 0; Cadeau sells at 0, so its missing cost is not counted).
    facts.activeProducts = {
        product(u"Riz"_s, 0),                                                   // out, never sold: dormant
        product(u"Sel"_s, 2000, 2000, 0),                                       // low, no cost
        product(u"Neuf"_s, 50000, 1000, 500, QDate(2024, 6, 9).startOfDay()),  // six days old: not dormant
        product(u"Vieux"_s, 50000, 1000, 500, QDate(2024, 6, 5).startOfDay()), // ten days old, sold
        product(u"Cadeau"_s, 50000, 0, 0),                                      // sold at 0: no missing cost
    };
    facts.topProducts = {{u"Sel"_s, 3000, 6000}, {u"Riz"_s, 1000, 1000}};
    facts.days56 = days({10, 20, 30});

    core::CoachingInput input = coachingInput(facts, now);
    EXPECT_EQ(input.revenue, 150000);
    EXPECT_EQ(input.previousRevenue, 100000);
    EXPECT_EQ(input.salesCount, 12);
    EXPECT_EQ(input.outOfStockCount, 1);
    EXPECT_EQ(input.lowStockCount, 1);
    // The top product is the first entry of topProducts; it is low because the active product of
    // that name has 2 units.
    EXPECT_EQ(input.topProductName, u"Sel"_s);
    EXPECT_TRUE(input.topProductLow);
    EXPECT_EQ(input.missingCostCount, 1);
    EXPECT_EQ(input.risingDays, 2);
    // Of the three buckets, the one on the Saturday holds the largest total, 30, so the best
    // weekday is 6.
    EXPECT_EQ(input.bestWeekday, 6);
    EXPECT_EQ(input.dormantCount, 0) << "no dormant product while the sold ids are unknown";

    facts.soldIds = QSet<QString>{u"vieux"_s, u"sel"_s, u"cadeau"_s};
    input = coachingInput(facts, now);
    // Among unsold products only Riz, created months earlier, counts as dormant; Neuf, six days
    // old, does not.
    EXPECT_EQ(input.dormantCount, 1);

    facts.topProducts = {{u"Inconnu"_s, 1, 1}};
    EXPECT_FALSE(coachingInput(facts, now).topProductLow) << "no active product of that name";
    facts.topProducts.clear();
    EXPECT_EQ(coachingInput(facts, now).topProductName, std::nullopt);
}

TEST(DashboardFiguresTest, WindowsAreCalendarDaysEndingToday)
{
    const DashboardWindows w = dashboardWindows(QDate(2024, 6, 15));
    // Each window is a half-open range of start-of-day times: today runs to the next midnight, the
    // week starts six days back, the previous week ends where the week starts, days56 starts 55
    // days back and soldWindow 30 days back.
    EXPECT_EQ(w.today.start, QDate(2024, 6, 15).startOfDay());
    EXPECT_EQ(w.today.end, QDate(2024, 6, 16).startOfDay());
    EXPECT_EQ(w.yesterday.start, QDate(2024, 6, 14).startOfDay());
    EXPECT_EQ(w.week.start, QDate(2024, 6, 9).startOfDay());
    EXPECT_EQ(w.week.end, QDate(2024, 6, 16).startOfDay());
    EXPECT_EQ(w.previousWeek.start, QDate(2024, 6, 2).startOfDay());
    EXPECT_EQ(w.previousWeek.end, w.week.start);
    EXPECT_EQ(w.days56.start, QDate(2024, 4, 21).startOfDay());
    EXPECT_EQ(w.soldWindow.start, QDate(2024, 5, 16).startOfDay());
}

} // namespace
} // namespace korvi::dashboard
