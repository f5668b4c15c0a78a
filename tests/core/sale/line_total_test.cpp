/*
 * Checks the rounding helpers of the sale code. They compute line totals from a quantity in
 * thousandths times a unit price, whole units from thousandths, and basis-point rates, and they
 * parse typed quantities. Each test runs a table of inputs and expected outputs, including the
 * 64-bit extremes, where results are clamped instead of wrapping.
 */
#include "core/sale/line_total.h"

#include <gtest/gtest.h>

#include <limits>

using namespace korvi::core;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

TEST(LineTotalTest, RoundsHalvesAwayFromZero)
{
    struct Case {
        qint64 qtyMilli;
        qint64 unitPrice;
        qint64 expected;
    };
    // A total is qtyMilli x unitPrice / 1000, with halves rounded away from zero in either sign.
    // For example, 1500 x 333 = 499500, which is 499.5 and gives 500. kMin x 1 / 1000 is
    // -9223372036854775.808, which rounds to -(kMax / 1000) - 1.
    const Case cases[] = {
        {1500, 333, 500},   // 499.5 rounds up
        {-1500, 333, -500}, // and down for a negative quantity
        {1500, -333, -500},
        {-1500, -333, 500},
        {1, 499, 0}, // 0.499
        {1, 500, 1}, // 0.5
        {-1, 500, -1},
        {-1, 499, 0},
        {1000, 2500, 2500},
        {250, 1000, 250},
        {0, 1000, 0},
        {3, 1, 0},
        // Products past 64 bits are computed exactly and then clamped.
        {kMax, 1000, kMax},
        {kMax, 2000, kMax},
        {kMin, 2000, kMin},
        {kMin, 1, -(kMax / 1000) - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.qtyMilli << " x " << c.unitPrice);
        EXPECT_EQ(lineTotalFor(c.qtyMilli, c.unitPrice), c.expected);
    }
}

TEST(LegacyQtyTest, RoundsThousandthsToWholeUnits)
{
    struct Case {
        qint64 qtyMilli;
        qint64 expected;
    };
    // Halves round away from zero, so 500 thousandths give 1 unit and -500 give -1. kMax rounds up
    // without overflowing.
    const Case cases[] = {
        {0, 0},         {499, 0},      {500, 1},       {1499, 1},           {1500, 2},
        {2000, 2},      {-499, 0},     {-500, -1},     {-1500, -2},         {-2499, -2},
        {kMax, 9223372036854776}, // (2^63 - 1 + 500) / 1000
        {kMin, -9223372036854776},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qtyMilli);
        EXPECT_EQ(legacyQty(c.qtyMilli), c.expected);
    }
}

TEST(ApplyRateBpTest, RoundsAndIgnoresNonPositiveSides)
{
    struct Case {
        qint64 amount;
        qint64 rateBp;
        qint64 expected;
    };
    // The result is amount times rate over 10000, with halves rounded up, so 9990 at 500 bp is
    // 499.5 and gives 500. A zero or negative amount or rate gives 0, and results past 64 bits
    // clamp to kMax.
    const Case cases[] = {
        {10000, 500, 500},   {10001, 500, 500}, // 500.05
        {9990, 500, 500},                       // 499.5
        {9989, 500, 499},    {1, 5000, 1},      // 0.5
        {1, 4999, 0},        {0, 500, 0},       {-10000, 500, 0}, {10000, 0, 0}, {10000, -500, 0},
        {kMax, 10000, kMax}, {kMax, 20000, kMax},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.rateBp);
        EXPECT_EQ(applyRateBp(c.amount, c.rateBp), c.expected);
    }
}

} // namespace

namespace {

TEST(ParseQtyTest, TypedQuantitiesToThousandths)
{
    struct Case {
        const char *typed;
        std::optional<qint64> expected;
        std::optional<qint64> withZero;
    };
    // Comma or dot is accepted as the one decimal mark, and plain, U+00A0 and U+202F spaces as
    // group or edge spacing, along with a leading plus. Values round to thousandths and any minus
    // is refused. 0 is refused unless allowZero is set, so 0,0004, which rounds to 0, passes only
    // then. The bound is 1 000 000 units, that is 1000000000 thousandths.
    const Case cases[] = {
        {"1,5", 1500, 1500},
        {"1.5", 1500, 1500},
        {".25", 250, 250},
        {",25", 250, 250},
        {"1 250,5", 1250500, 1250500},
        {"1\u00a0250,5", 1250500, 1250500},
        {"1\u202f250.5", 1250500, 1250500},
        {"\u00a012\u202f", 12000, 12000},
        {"12 a", std::nullopt, std::nullopt},
        {" 2 ", 2000, 2000},
        {"3", 3000, 3000},
        {"0,0005", 1, 1}, // half a thousandth rounds away from zero
        {"0,0004", std::nullopt, 0},
        {"0", std::nullopt, 0},
        {"0,000", std::nullopt, 0},
        {"+2", 2000, 2000},
        {"-0", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        // Only plain digits with one decimal mark: no exponent, no base, no second mark.
        {"1e3", std::nullopt, std::nullopt},
        {"1e30", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"12,5,6", std::nullopt, std::nullopt},
        {"1.", 1000, 1000},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"1,2,3", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt}, // past the 64-bit range once in thousandths
        {"1 000 000", 1000000000, 1000000000}, // the largest quantity
        {"1000000,001", std::nullopt, std::nullopt},
        {"1000001", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(parseQty(QString::fromUtf8(c.typed)), c.expected);
        EXPECT_EQ(parseQty(QString::fromUtf8(c.typed), /*allowZero=*/true), c.withZero);
    }
    EXPECT_EQ(parseQty(QString()), std::nullopt);
    // isQtyPastBound is true only for a well-formed number above the bound. Text that is no number
    // at all, like 1e30, and the bound itself both give false.
    EXPECT_TRUE(isQtyPastBound(QStringLiteral("1000001")));
    EXPECT_TRUE(isQtyPastBound(QStringLiteral("1 000 000,001")));
    EXPECT_FALSE(isQtyPastBound(QStringLiteral("1e30"))) << "no number at all, not a large one";
    EXPECT_FALSE(isQtyPastBound(QStringLiteral("1000000")));
}

} // namespace
