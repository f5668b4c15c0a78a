/*
 * Checks CashChange and suggestedTenders. CashChange takes the amount due and the optional cash
 * received, and gives the amount still missing and the change to return. suggestedTenders lists
 * round amounts above the amount due.
 */
#include "core/payment/cash_change.h"

#include <gtest/gtest.h>

#include <limits>

using namespace korvi::core;

namespace {

TEST(CashChangeTest, MissingAndChange)
{
    struct Case {
        qint64 due;
        std::optional<qint64> received;
        qint64 missing;
        qint64 change;
    };
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    // With nothing received, both results are zero. Otherwise missing is due minus received and
    // change is received minus due, each floored at zero: 5000 due with 2000 received leaves 3000
    // missing.
    const Case cases[] = {
        {5000, std::nullopt, 0, 0},
        {5000, 2000, 3000, 0},
        {5000, 5000, 0, 0},
        {5000, 10000, 0, 5000},
        {0, 0, 0, 0},
        // Extreme typed amounts saturate instead of wrapping around.
        {max, min, max, 0},
        {min, max, 0, max},
    };
    for (const Case &c : cases) {
        // The trace prints -1 when nothing was received.
        SCOPED_TRACE(testing::Message() << c.due << " / " << c.received.value_or(-1));
        const CashChange cashChange(c.due, c.received);
        EXPECT_EQ(cashChange.missing(), c.missing);
        EXPECT_EQ(cashChange.change(), c.change);
    }
}

TEST(SuggestedTendersTest, NextRoundAmountsAndBanknotesAboveTheDue)
{
    struct Case {
        qint64 due;
        QList<qint64> expected;
    };
    // Nothing is suggested for a due of zero or less. Each list rises and stays strictly above the
    // due, and 19999 shows a list can hold fewer than three amounts.
    const Case cases[] = {
        {0, {}},
        {-100, {}},
        {1, {500, 1000, 2000}},
        {300, {500, 1000, 2000}},
        {500, {1000, 2000, 5000}},
        {3500, {4000, 5000, 10000}},
        {5000, {6000, 10000, 20000}},
        {12500, {13000, 15000, 20000}},
        {20000, {21000, 25000, 30000}},
        {25000, {26000, 30000, 40000}},
        {19999, {20000}},
        // Multiples past the 64-bit range are dropped rather than wrapped.
        {std::numeric_limits<qint64>::max() - 10, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.due);
        EXPECT_EQ(suggestedTenders(c.due), c.expected);
    }
}

} // namespace
