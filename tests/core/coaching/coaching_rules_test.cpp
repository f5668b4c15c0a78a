/*
 * Checks buildCoachingTips, which turns a CoachingInput of sales and stock figures into an ordered
 * list of tips. Each tip has a tone, a kind, a numeric value and an optional product name. Tests
 * probe the threshold of each rule, then the fixed order in which the rules add their tips.
 */
#include "core/coaching/coaching_rules.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

// Sets only the revenue figures and sales count, default 10; every other field keeps its default.
CoachingInput withSales(qint64 revenue, qint64 previousRevenue, int salesCount = 10)
{
    CoachingInput input;
    input.revenue = revenue;
    input.previousRevenue = previousRevenue;
    input.salesCount = salesCount;
    return input;
}

// Returns the first tip of a kind, or nullopt, to check one rule wherever it sits in the list.
std::optional<CoachingTip> findKind(const QList<CoachingTip> &tips, CoachingTipKind kind)
{
    for (const CoachingTip &tip : tips) {
        if (tip.kind == kind)
            return tip;
    }
    return std::nullopt;
}

TEST(CoachingRulesTest, RevenueTrendAroundTheFivePercentEdge)
{
    struct Case
    {
        qint64 revenue;
        qint64 previous;
        std::optional<CoachingTipKind> kind;
        qint64 value;
    };
    // The change is (revenue - previous) * 100 / previous, rounded half away from zero. A tip
    // appears only at 5 or more either way, and its value is the size of the change. 1045 gives
    // 4.5, which rounds to 5, while 1044 gives 4.4, which rounds to 4. 1000 against 3 gives
    // 33233.3, so 33233. A previous revenue of 0 or less gives no trend.
    const Case cases[] = {
        {1045, 1000, CoachingTipKind::revenueUp, 5},  // 4.5 rounds away from zero
        {1044, 1000, std::nullopt, 0},
        {1000, 1000, std::nullopt, 0},
        {955, 1000, CoachingTipKind::revenueDown, 5}, // -4.5 rounds to -5
        {956, 1000, std::nullopt, 0},
        {2000, 1000, CoachingTipKind::revenueUp, 100},
        {0, 1000, CoachingTipKind::revenueDown, 100},
        {1000, 3, CoachingTipKind::revenueUp, 33233},
        {5000, 0, std::nullopt, 0},                   // no previous week: no trend
        {5000, -10, std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const QList<CoachingTip> tips = buildCoachingTips(withSales(c.revenue, c.previous));
        // A trend tip, when present, is always first in the list.
        const bool isTrend = !tips.isEmpty()
                             && (tips.first().kind == CoachingTipKind::revenueUp
                                 || tips.first().kind == CoachingTipKind::revenueDown);
        const std::string label = std::to_string(c.revenue) + " vs " + std::to_string(c.previous);
        if (!c.kind) {
            EXPECT_FALSE(isTrend) << label;
            continue;
        }
        ASSERT_TRUE(isTrend) << label;
        EXPECT_EQ(tips.first().kind, *c.kind) << label;
        EXPECT_EQ(tips.first().value, c.value) << label;
        EXPECT_EQ(tips.first().tone, *c.kind == CoachingTipKind::revenueUp ? CoachingTone::good
                                                                           : CoachingTone::warn)
            << label;
    }
}

TEST(CoachingRulesTest, NoSalesReplacesTrendAndAverageTicket)
{
    // Zero sales with earlier revenue gives a noSales tip first, with no revenueDown and no
    // raiseTicket.
    const QList<CoachingTip> tips = buildCoachingTips(withSales(0, 50000, 0));
    ASSERT_FALSE(tips.isEmpty());
    EXPECT_EQ(tips.first(), (CoachingTip{CoachingTone::info, CoachingTipKind::noSales, 0, {}}));
    EXPECT_FALSE(findKind(tips, CoachingTipKind::revenueDown));
    EXPECT_FALSE(findKind(tips, CoachingTipKind::raiseTicket));

    // One sale with zero revenue gives only raiseTicket, its value the average ticket 0 / 1 = 0.
    const QList<CoachingTip> one = buildCoachingTips(withSales(0, 0, 1));
    EXPECT_EQ(one, (QList<CoachingTip>{{CoachingTone::info, CoachingTipKind::raiseTicket, 0, {}}}));
}

TEST(CoachingRulesTest, ThresholdsOfTheOtherRules)
{
    // 10001 over 3 sales makes the average ticket 3333, checked further down.
    CoachingInput input = withSales(10001, 0, 3);
    input.risingDays = 2;
    EXPECT_FALSE(findKind(buildCoachingTips(input), CoachingTipKind::rising));
    // rising needs at least 3 rising days; its value is that count.
    input.risingDays = 3;
    EXPECT_EQ(findKind(buildCoachingTips(input), CoachingTipKind::rising),
              (CoachingTip{CoachingTone::good, CoachingTipKind::rising, 3, {}}));

    // Out-of-stock products give a warn restock tip and suppress the lowStock tip.
    input.outOfStockCount = 3;
    input.lowStockCount = 5;
    QList<CoachingTip> tips = buildCoachingTips(input);
    EXPECT_EQ(findKind(tips, CoachingTipKind::restock),
              (CoachingTip{CoachingTone::warn, CoachingTipKind::restock, 3, {}}));
    EXPECT_FALSE(findKind(tips, CoachingTipKind::lowStock));
    input.outOfStockCount = 0;
    EXPECT_EQ(findKind(buildCoachingTips(input), CoachingTipKind::lowStock),
              (CoachingTip{CoachingTone::info, CoachingTipKind::lowStock, 5, {}}));

    // An empty top product name suppresses both top-product tips.
    input.topProductName = QString();
    tips = buildCoachingTips(input);
    EXPECT_FALSE(findKind(tips, CoachingTipKind::topRestock));
    EXPECT_FALSE(findKind(tips, CoachingTipKind::pushTop));
    input.topProductName = QStringLiteral("Riz");
    EXPECT_EQ(findKind(buildCoachingTips(input), CoachingTipKind::pushTop)->productName,
              QStringLiteral("Riz"));
    // A low top product turns into a warn topRestock tip naming it.
    input.topProductLow = true;
    EXPECT_EQ(findKind(buildCoachingTips(input), CoachingTipKind::topRestock),
              (CoachingTip{CoachingTone::warn, CoachingTipKind::topRestock, 0, QStringLiteral("Riz")}));

    EXPECT_EQ(findKind(buildCoachingTips(input), CoachingTipKind::raiseTicket)->value, 3333);
    input.revenue = -10;
    // 10001 / 3 gives 3333, not 3334, and -10 / 3 gives -3, so the average ticket is an integer
    // division truncated toward zero.
    EXPECT_EQ(findKind(buildCoachingTips(input), CoachingTipKind::raiseTicket)->value, -3);
}

TEST(CoachingRulesTest, EveryRuleInItsOrder)
{
    CoachingInput input;
    input.revenue = 120000;
    input.previousRevenue = 100000;
    input.salesCount = 40;
    input.outOfStockCount = 0;
    input.lowStockCount = 2;
    input.topProductName = QStringLiteral("Coca 1,5L");
    input.topProductLow = false;
    input.dormantCount = 7;
    input.bestWeekday = 6;
    input.missingCostCount = 4;
    input.risingDays = 4;

    // The order is trend, rising, stock, top product, dormant, best day, average ticket, missing
    // cost. 120000 against 100000 gives 20, and 120000 / 40 gives a ticket of 3000.
    const QList<CoachingTip> expected{
        {CoachingTone::good, CoachingTipKind::revenueUp, 20, {}},
        {CoachingTone::good, CoachingTipKind::rising, 4, {}},
        {CoachingTone::info, CoachingTipKind::lowStock, 2, {}},
        {CoachingTone::info, CoachingTipKind::pushTop, 0, QStringLiteral("Coca 1,5L")},
        {CoachingTone::info, CoachingTipKind::dormant, 7, {}},
        {CoachingTone::info, CoachingTipKind::bestDay, 6, {}},
        {CoachingTone::info, CoachingTipKind::raiseTicket, 3000, {}},
        {CoachingTone::info, CoachingTipKind::missingCost, 4, {}},
    };
    EXPECT_EQ(buildCoachingTips(input), expected);
}

} // namespace
} // namespace korvi::core
