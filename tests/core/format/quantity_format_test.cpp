/*
 * Checks how quantities held in thousandths of a unit are shown. formatQty writes a comma decimal
 * separator and drops trailing zeros. formatQtyGrouped does the same and also puts spaces between
 * thousands groups. formatQtyTimesPrice joins a quantity and an ariary price with the
 * multiplication sign.
 */
#include "core/format/quantity_format.h"

#include <gtest/gtest.h>
#include <limits>

using namespace korvi::core;

namespace {

// One quantity in thousandths, with the text expected from formatQty and from formatQtyGrouped.
struct QtyCase
{
    qint64 qtyMilli;
    const char *plain;
    const char *grouped;
};

TEST(QuantityFormat, CommaDecimalsWithoutTrailingZeros)
{
    // Grouping affects only the whole part: 1234500 gives 1234,5 plain and 1 234,5 grouped. The
    // smallest qint64 has no positive counterpart, yet both texts carry all its digits:
    // 9223372036854775808 thousandths give 9223372036854775 units and 808 thousandths.
    const QtyCase cases[] = {
        {0, "0", "0"},
        {1000, "1", "1"},
        {3000, "3", "3"},
        {1500, "1,5", "1,5"},
        {1250, "1,25", "1,25"},
        {1050, "1,05", "1,05"},
        {1005, "1,005", "1,005"},
        {500, "0,5", "0,5"},
        {100, "0,1", "0,1"},
        {10, "0,01", "0,01"},
        {1, "0,001", "0,001"},
        {167, "0,167", "0,167"},
        {-250, "-0,25", "-0,25"},
        {-3000, "-3", "-3"},
        {999999, "999,999", "999,999"},
        {1234500, "1234,5", "1 234,5"},
        {-1234000, "-1234", "-1 234"},
        {1234567890, "1234567,89", "1 234 567,89"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775,808", "-9 223 372 036 854 775,808"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatQty(c.qtyMilli), QString::fromUtf8(c.plain)) << "qtyMilli " << c.qtyMilli;
        EXPECT_EQ(formatQtyGrouped(c.qtyMilli), QString::fromUtf8(c.grouped)) << "qtyMilli " << c.qtyMilli;
    }
}

TEST(QuantityFormat, QuantityTimesPriceUsesTheMultiplicationSign)
{
    // The quantity 1500 gives 1,5 and the price 2000 gives 2 000 Ar, so the price part is grouped.
    EXPECT_EQ(formatQtyTimesPrice(1500, 2000), QString::fromUtf8("1,5 \u00D7 2 000 Ar"));
    EXPECT_EQ(formatQtyTimesPrice(12000, 250), QString::fromUtf8("12 \u00D7 250 Ar"));
    EXPECT_EQ(formatQtyTimesPrice(-1000, 1234567), QString::fromUtf8("-1 \u00D7 1 234 567 Ar"));
}

} // namespace
