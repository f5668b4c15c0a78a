/*
 * Checks that marginHealthOf and ProductRevenue::health place each revenue and margin pair in the
 * same band. The cases show the bands: under 10 % is veryLow, 10 % up to under 15 % is watch, and
 * 15 % or more is healthy; a margin or revenue of zero or less is loss.
 */
#include "data/repositories/reports/margin_health.h"
#include "data/repositories/reports/product_revenue.h"

#include <gtest/gtest.h>
#include <limits>

namespace korvi::data {
namespace {

struct HealthCase
{
    // Streamed after each failed expectation so the failing case can be told apart.
    const char *name;
    qint64 revenue;
    qint64 margin;
    MarginHealth expected;
};

TEST(MarginHealth, ClassesByExactMarginRate)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    // max / 10 truncates to 922337203685477580, and ten times that is 7 below max, so the rate
    // stays just under 10 %.
    const HealthCase cases[] = {
        {"9,99 %", 10000, 999, MarginHealth::veryLow},
        {"exactly 10 %", 10000, 1000, MarginHealth::watch},
        {"14,99 %", 10000, 1499, MarginHealth::watch},
        {"exactly 15 %", 10000, 1500, MarginHealth::healthy},
        {"more margin than revenue", 100, 250, MarginHealth::healthy},
        {"zero margin", 10000, 0, MarginHealth::loss},
        {"sold at a loss", 10000, -5, MarginHealth::loss},
        {"no revenue", 0, 0, MarginHealth::loss},
        {"negative revenue", -100, 50, MarginHealth::loss},
        {"just under 10 % at the 64-bit limit", max, max / 10, MarginHealth::veryLow},
        {"healthy at the 64-bit limit", max, max, MarginHealth::healthy},
    };
    for (const HealthCase &c : cases) {
        EXPECT_EQ(marginHealthOf(c.revenue, c.margin), c.expected) << c.name;
        // The same case built as a row must give the same band as the free function.
        EXPECT_EQ((ProductRevenue{"p", "n", 1000, c.revenue, c.margin}.health()), c.expected) << c.name;
    }
}

} // namespace
} // namespace korvi::data
