#include "core/stock/stock_status.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvi::core {
namespace {

struct StatusCase {
    const char* name;
    qint64 stockMilli;
    qint64 thresholdMilli;
    StockStatus expected;
};

const StatusCase kStatusCases[] = {
    {"zero stock", 0, 5000, StockStatus::rupture},
    {"negative stock", -1500, 5000, StockStatus::rupture},
    {"negative stock, zero threshold", -1, 0, StockStatus::rupture},
    {"one thousandth", 1, 5000, StockStatus::faible},
    {"exactly the threshold", 5000, 5000, StockStatus::faible},
    {"just above the threshold", 5001, 5000, StockStatus::bas},
    {"one and a half times", 7500, 5000, StockStatus::bas},
    {"above one and a half times", 7501, 5000, StockStatus::ok},
    {"zero threshold", 1, 0, StockStatus::ok},
    {"negative threshold", 1, -3000, StockStatus::ok},
    // 1.5 × 3 = 4.5, rounded away from zero to 5.
    {"odd threshold rounds half up, at limit", 5, 3, StockStatus::bas},
    {"odd threshold rounds half up, above", 6, 3, StockStatus::ok},
    {"huge threshold does not overflow", std::numeric_limits<qint64>::max(),
     std::numeric_limits<qint64>::max() - 1, StockStatus::bas},
};

TEST(StockStatusTest, FollowsTheThresholdBands)
{
    for (const StatusCase& c : kStatusCases)
        EXPECT_EQ(computeStockStatus(c.stockMilli, c.thresholdMilli), c.expected) << c.name;
}

TEST(StockStatusTest, OnlyOutOfStockAndLowAreAlerts)
{
    EXPECT_TRUE(isStockAlert(StockStatus::rupture));
    EXPECT_TRUE(isStockAlert(StockStatus::faible));
    EXPECT_FALSE(isStockAlert(StockStatus::bas));
    EXPECT_FALSE(isStockAlert(StockStatus::ok));
}

TEST(StockValueTest, SkipsEmptyAndNegativeStockAndRoundsPerLine)
{
    const StockValue value = computeStockValue({
        {-2000, 1001, 1500},
        {0, 1001, 1500},
        {1500, 1001, 1500},
    });
    EXPECT_EQ(value, (StockValue{1502, 2250, 1}));
}

TEST(StockValueTest, RoundsEachLineBeforeSumming)
{
    // Each line is worth 0.5 Ar, rounded up to 1: two lines make 2, not 1.
    const StockValue value = computeStockValue({{1, 500, 500}, {1, 500, 500}});
    EXPECT_EQ(value, (StockValue{2, 2, 2}));
}

TEST(StockValueTest, NoLinesIsAllZero)
{
    EXPECT_EQ(computeStockValue({}), StockValue{});
}

} // namespace
} // namespace korvi::core
