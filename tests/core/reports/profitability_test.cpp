/*
 * Checks Profitability's derived figures and the what-if simulation. Rates and changes are in
 * basis points, where 10 000 means 100 %. Rounding is half away from zero, except break-even
 * revenue, which rounds up. The simulation scales revenue by both the price and the volume change
 * but cost only by volume. It keeps revenue between zero and the qint64 maximum.
 */
#include "core/reports/profitability.h"

#include <gtest/gtest.h>
#include <limits>

using korvi::core::Profitability;
using korvi::core::simulateProfitability;

namespace {

struct RateCase
{
    const char *name;
    Profitability figures;
    std::optional<qint64> rateBp;
    std::optional<qint64> breakEven;
};

// Break-even uses the rounded rate, not the raw ratio. In the second case 33 333 / 100 000 rounds
// to 3 333 bp, and 10 000 × 10 000 / 3 333 = 30 003.0003 rounds up to 30 004; the raw ratio would
// give 30 001. With no fixed costs break-even is 0 whatever the rate; with fixed costs and a rate
// of zero or less it is absent.
TEST(Profitability, MarginRateAndBreakEvenRoundedUp)
{
    const RateCase cases[] = {
        {"exact", {.revenue = 100000, .grossMargin = 30000, .fixedCosts = 15000}, 3000, 50000},
        {"break-even rounds up", {.revenue = 100000, .grossMargin = 33333, .fixedCosts = 10000}, 3333, 30004},
        {"rate rounds half away from zero", {.revenue = 20000, .grossMargin = 1, .fixedCosts = 1}, 1, 10000},
        {"rate just below a half", {.revenue = 30000, .grossMargin = 1, .fixedCosts = 500}, 0, std::nullopt},
        {"negative rate half away from zero", {.revenue = 20000, .grossMargin = -1, .fixedCosts = 0}, -1, 0},
        {"no fixed costs", {.revenue = 100000, .grossMargin = 30000, .fixedCosts = 0}, 3000, 0},
        {"no fixed costs and no revenue", {.revenue = 0, .grossMargin = 0, .fixedCosts = 0}, std::nullopt, 0},
        {"zero margin", {.revenue = 100000, .grossMargin = 0, .fixedCosts = 5000}, 0, std::nullopt},
        {"losing margin", {.revenue = 100000, .grossMargin = -2000, .fixedCosts = 5000}, -200, std::nullopt},
        {"no revenue", {.revenue = 0, .grossMargin = 0, .fixedCosts = 5000}, std::nullopt, std::nullopt},
        {"negative revenue", {.revenue = -10, .grossMargin = 5, .fixedCosts = 5000}, std::nullopt, std::nullopt},
        {"large figures", {.revenue = 4'000'000'000'000, .grossMargin = 1'000'000'000'000, .fixedCosts = 3'000'000'000'000},
         2500, 12'000'000'000'000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.figures.grossMarginRateBp(), c.rateBp) << c.name;
        EXPECT_EQ(c.figures.breakEvenRevenue(), c.breakEven) << c.name;
    }
    // Estimated profit is gross margin minus fixed costs: 30 000 − 45 000.
    EXPECT_EQ((Profitability{.grossMargin = 30000, .fixedCosts = 45000}).estimatedProfit(), -15000);
}

struct SimulationCase
{
    const char *name;
    qint64 priceBp;
    qint64 volumeBp;
    Profitability base;
    qint64 revenue;
    qint64 grossMargin;
};

TEST(Profitability, SimulationMovesRevenueAndCost)
{
    // Cost is revenue minus gross margin, 60 000 here. In "both", revenue is 100 000 × 1.20 × 0.75
    // = 90 000 and cost 60 000 × 0.75 = 45 000, leaving a margin of 45 000. When price alone goes
    // below −100 %, revenue stops at 0 but the full cost stays, giving −60 000.
    const Profitability base{.revenue = 100000, .grossMargin = 40000, .fixedCosts = 7000, .inventoryPurchases = 9000};
    const SimulationCase cases[] = {
        {"no change", 0, 0, base, 100000, 40000},
        {"price +10 %: cost unchanged", 1000, 0, base, 110000, 50000},
        {"price -50 %", -5000, 0, base, 50000, -10000},
        {"volume +100 %: both double", 0, 10000, base, 200000, 80000},
        {"volume -100 %: nothing sold", 0, -10000, base, 0, 0},
        {"volume below -100 % is held at nothing", 0, -20000, base, 0, 0},
        {"price below -100 % gives no revenue", -15000, 0, base, 0, -60000},
        {"both", 2000, -2500, base, 90000, 45000},
        {"halves away from zero", 5, 0, {.revenue = 1000, .grossMargin = 1000}, 1001, 1001},
        {"just under a half", 4, 0, {.revenue = 1000, .grossMargin = 1000}, 1000, 1000},
        {"cost rounds half away from zero", 0, 5, {.revenue = 1000, .grossMargin = 0}, 1001, 0},
        {"negative revenue halves away from zero", 5, 0, {.revenue = -1000, .grossMargin = -1000}, -1001, -1001},
        // revenue × P × V passes 64 bits here; it must not wrap around.
        {"large revenue, both doubled", 10000, 10000,
         {.revenue = 50'000'000'000, .grossMargin = 20'000'000'000}, 200'000'000'000, 140'000'000'000},
        {"largest revenue, prices doubled", 10000, 0,
         {.revenue = 4'000'000'000'000'000'000, .grossMargin = 4'000'000'000'000'000'000},
         8'000'000'000'000'000'000, 8'000'000'000'000'000'000},
        {"beyond 64 bits is held at the bound", 10000, 10000,
         {.revenue = 4'000'000'000'000'000'000, .grossMargin = 4'000'000'000'000'000'000},
         std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()},
    };
    // Fixed costs and inventory purchases pass through unchanged.
    for (const auto &c : cases) {
        const Profitability result = simulateProfitability(c.priceBp, c.base, c.volumeBp);
        EXPECT_EQ(result.revenue, c.revenue) << c.name;
        EXPECT_EQ(result.grossMargin, c.grossMargin) << c.name;
        EXPECT_EQ(result.fixedCosts, c.base.fixedCosts) << c.name;
        EXPECT_EQ(result.inventoryPurchases, c.base.inventoryPurchases) << c.name;
    }
}

// Even qint64's extremes for price and volume must not turn a positive revenue negative.
TEST(Profitability, SimulationAcceptsAnyChange)
{
    const Profitability base{.revenue = 1000, .grossMargin = 300};
    const qint64 extremes[] = {std::numeric_limits<qint64>::min(), -10001, std::numeric_limits<qint64>::max()};
    for (const qint64 price : extremes) {
        for (const qint64 volume : extremes) {
            const Profitability result = simulateProfitability(price, base, volume);
            EXPECT_GE(result.revenue, 0) << price << " " << volume;
        }
    }
}

} // namespace
