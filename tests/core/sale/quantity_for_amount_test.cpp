/*
 * Checks, case by case, that quantityForAmount turns an amount and a unit price into a quantity in
 * thousandths of a unit, rounded to the nearest thousandth. It gives no value when either input is
 * zero or negative, or when the quantity rounds to zero.
 */
#include "core/sale/quantity_for_amount.h"

#include <gtest/gtest.h>

#include <limits>

using namespace korvi::core;

namespace {

TEST(QuantityForAmountTest, RoundsToTheNearestThousandthOrGivesNone)
{
    struct Case {
        qint64 amount;
        qint64 unitPrice;
        std::optional<qint64> expected;
    };
    // For the last case the exact quotient is a thousand times this value, so the expected result
    // is the largest qint64 itself.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const Case cases[] = {
        {500, 3000, 167},   // 0.1666… rounds up
        {1000, 3000, 333},  // 0.333… rounds down
        {2000, 3000, 667},
        {5000, 3000, 1667},
        {3000, 3000, 1000},
        {1000, 1500000, 1},  // (1 000 000 + 750 000) / 1 500 000
        {2000, 1500000, 1},
        {5000, 1500000, 3},
        {500, 1500000, std::nullopt}, // does not buy a thousandth
        {0, 3000, std::nullopt},
        {-500, 3000, std::nullopt},
        {500, 0, std::nullopt},
        {500, -3000, std::nullopt},
        {largest, 1, largest}, // a huge typed amount is clamped, not wrapped
    };
    for (const Case &c : cases)
        EXPECT_EQ(quantityForAmount(c.amount, c.unitPrice), c.expected)
            << c.amount << " Ar at " << c.unitPrice << " Ar the unit";
}

} // namespace
