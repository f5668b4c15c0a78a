/*
 * Checks allocateDiscount, which splits an amount across weights in proportion, and
 * historyDayTotals. Shares are floored first. The units left over then go one each to the largest
 * remainders, earlier positions winning ties. Zero or negative weights get nothing, and the amount
 * is capped at the sum of the positive weights.
 */
#include "core/reports/report_calculations.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace korvi::core;

namespace {

struct DiscountCase
{
    const char *name;
    QList<qint64> weights;
    qint64 amount;
    QList<qint64> shares;
};

// In "remainders 1/7 apart", 3 × 1/7, 3 × 2/7 and 3 × 4/7 floor to 0, 0 and 1, with remainders
// 3/7, 6/7 and 5/7. The two units left go to 6/7 and 5/7, giving {0, 1, 2}.
TEST(AllocateDiscount, LargestRemainderShares)
{
    const DiscountCase cases[] = {
        {"proportional", {3000, 1000}, 100, {75, 25}},
        {"ties go to the earlier weight", {1, 1, 1}, 2, {1, 1, 0}},
        {"amount capped at the weights' sum", {500}, 900, {500}},
        {"capped over several weights", {300, 200}, 10000, {300, 200}},
        {"largest remainder wins over order", {1, 2}, 2, {1, 1}},
        {"remainders 1/7 apart", {1, 2, 4}, 3, {0, 1, 2}},
        {"uneven thirds", {100, 100, 100}, 100, {34, 33, 33}},
        {"zero weight takes nothing", {0, 5000, 5000}, 1001, {0, 501, 500}},
        {"negative weight takes nothing", {-4000, 3000, 1000}, 100, {0, 75, 25}},
        {"no weights", {}, 100, {}},
        {"amount 0", {3000, 1000}, 0, {0, 0}},
        {"negative amount", {3000, 1000}, -50, {0, 0}},
        {"weights adding to 0", {0, 0}, 100, {0, 0}},
        {"negative weights left out of the sum", {-5, 3}, 100, {0, 3}},
        {"only negative weights", {-5, -3}, 100, {0, 0}},
        // w × amount passes 64 bits: the shares still add up.
        {"large sale", {9'000'000'000'000, 1'000'000'000'000}, 5'000'000'000'001,
         {4'500'000'000'001, 500'000'000'000}},
    };
    for (const auto &c : cases) {
        const QList<qint64> shares = allocateDiscount(c.weights, c.amount);
        EXPECT_EQ(shares, c.shares) << c.name;
    }
}

// The amount steps by 997 from 1 to just past the sum, so most steps fall between even splits and
// the last one passes the cap.
TEST(AllocateDiscount, SharesAlwaysAddUpAndNeverExceedTheirWeight)
{
    const QList<qint64> weights{1250, 3, 0, 99999, 17, 640, 640, 1};
    const qint64 sum = std::accumulate(weights.cbegin(), weights.cend(), qint64(0));
    for (qint64 amount = 1; amount <= sum + 10; amount += 997) {
        const QList<qint64> shares = allocateDiscount(weights, amount);
        ASSERT_EQ(shares.size(), weights.size());
        EXPECT_EQ(std::accumulate(shares.cbegin(), shares.cend(), qint64(0)), std::min(amount, sum))
            << "amount " << amount;
        for (qsizetype i = 0; i < weights.size(); ++i) {
            EXPECT_GE(shares[i], 0) << "amount " << amount << " weight " << i;
            EXPECT_LE(shares[i], weights[i]) << "amount " << amount << " weight " << i;
        }
    }
}

// The collected figure is returned as given; only the list of totals is summed.
TEST(HistoryDayTotals, KeepsCollectedAndSumsTotals)
{
    EXPECT_EQ(historyDayTotals(12000, {5000, 7000, 3500}), std::make_pair(qint64(12000), qint64(15500)));
    EXPECT_EQ(historyDayTotals(0, {}), std::make_pair(qint64(0), qint64(0)));
    EXPECT_EQ(historyDayTotals(800, {}), std::make_pair(qint64(800), qint64(0)));
}

} // namespace
