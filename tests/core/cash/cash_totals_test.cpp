/*
 * Checks CashTotals, the day's cash figures. collectedTotal adds the sales of every payment kind,
 * theoretical is the cash expected in the drawer, and variance compares a counted amount with it.
 * Each figure saturates at the 64-bit limits.
 */
#include "core/cash/cash_totals.h"

#include <gtest/gtest.h>

#include <limits>

using korvi::core::CashTotals;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

TEST(CashTotals, EmptyKeepsOnlyTheOpeningFloat)
{
    const CashTotals totals = CashTotals::empty(15000);
    // empty keeps the opening float and leaves every other field at zero.
    EXPECT_EQ(totals, (CashTotals{.openingFloat = 15000}));
    EXPECT_EQ(totals.collectedTotal(), 0);
    EXPECT_EQ(totals.theoretical(), 15000);
}

TEST(CashTotals, TheoreticalCashAndVariance)
{
    struct Case
    {
        const char *name;
        CashTotals totals;
        qint64 collected;
        qint64 theoretical;
        qint64 counted;
        qint64 variance;
    };
    // Theoretical is float plus cash sales minus cash expenses plus cash in minus cash out, and
    // variance is counted minus theoretical. In the first case, 10000 + 25000 - 2000 + 5000 - 3000
    // = 35000, and 34500 - 35000 = -500. Mobile and card sales count only in the collected total.
    // In the last case, saturated inflows and saturated outflows cancel to zero.
    const Case cases[] = {
        {"float, sales and movements",
         {.openingFloat = 10000, .salesCash = 25000, .cashExpenses = 2000, .cashIn = 5000, .cashOut = 3000},
         25000, 35000, 34500, -500},
        {"mobile money and card never reach the drawer",
         {.openingFloat = 5000, .salesCash = 1000, .salesMobile = 7000, .salesCard = 9000, .salesCount = 4},
         17000, 6000, 6500, 500},
        {"more taken out than put in",
         {.openingFloat = 0, .salesCash = 1000, .cashExpenses = 4000, .cashOut = 500},
         1000, -3500, 0, 3500},
        {"exact count", {.openingFloat = 20000, .salesCash = 12345}, 12345, 32345, 32345, 0},
        // Stored amounts at the 64-bit limits (a damaged backup, another device): the
        // figures hold at the limits instead of wrapping to the opposite sign.
        {"sales at the limit",
         {.openingFloat = 1, .salesCash = kMax, .salesMobile = kMax, .salesCard = kMax, .cashIn = kMax},
         kMax, kMax, kMin, kMin},
        {"outflows at the limit", {.cashExpenses = kMax, .cashOut = kMax}, 0, kMin, kMax, kMax},
        {"inflows and outflows at the limits cancel",
         {.salesCash = kMax, .cashExpenses = kMax, .cashIn = kMax, .cashOut = kMax}, kMax, 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.totals.collectedTotal(), c.collected) << c.name;
        EXPECT_EQ(c.totals.theoretical(), c.theoretical) << c.name;
        EXPECT_EQ(c.totals.variance(c.counted), c.variance) << c.name;
    }
}

} // namespace
