#include "features/revenue/profit_simulator_rules.h"

#include <gtest/gtest.h>

namespace korvi::revenue {
namespace {

struct ForecastCase
{
    const char *name;
    core::Profitability actual;
    double price;
    double volume;
    ResultCardLines expected;
};

class SimulatorForecastTest : public testing::TestWithParam<ForecastCase>
{};

TEST_P(SimulatorForecastTest, WritesTheForecastCard)
{
    const ForecastCase &c = GetParam();
    EXPECT_EQ(resultCardLines(simulatorForecast(c.price, c.actual, c.volume)), c.expected);
}

const core::Profitability kMonth{1'000'000, 300'000, 200'000, 50'000};

INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatorForecastTest,
    testing::Values(
        // Unchanged: the forecast card repeats the real one.
        ForecastCase{"Unchanged", kMonth, 0, 0, {"1 000 000 Ar", "300 000 Ar", "100 000 Ar", "666 667 Ar"}},
        // The price moves the revenue, not the cost of the goods.
        ForecastCase{"PriceUp", kMonth, 10, 0, {"1 100 000 Ar", "400 000 Ar", "200 000 Ar", "550 056 Ar"}},
        // Nothing sold: the expenses remain, the margin pays nothing.
        ForecastCase{"NoVolume", kMonth, 0, -100, {"0 Ar", "0 Ar", "-200 000 Ar", "—"}},
        // The volume moves revenue and cost alike.
        ForecastCase{"VolumeDown", kMonth, 0, -50, {"500 000 Ar", "150 000 Ar", "-50 000 Ar", "666 667 Ar"}},
        // Prices halved below cost: a negative margin has no break-even.
        ForecastCase{"PriceBelowCost", kMonth, -50, 0, {"500 000 Ar", "-200 000 Ar", "-400 000 Ar", "—"}},
        // Without expenses the break-even is 0.
        ForecastCase{"NoExpenses", core::Profitability{1'000'000, 300'000, 0, 0}, 10, 0,
                     {"1 100 000 Ar", "400 000 Ar", "400 000 Ar", "0 Ar"}},
        // Expenses without any sale: no margin rate, no break-even.
        ForecastCase{"ExpensesOnly", core::Profitability{0, 0, 200'000, 0}, 10, 0,
                     {"0 Ar", "0 Ar", "-200 000 Ar", "—"}},
        // Before the month has loaded, every figure is 0.
        ForecastCase{"Loading", core::Profitability{}, 10, 0, {"0 Ar", "0 Ar", "0 Ar", "0 Ar"}}),
    [](const testing::TestParamInfo<ForecastCase> &param) { return std::string(param.param.name); });

TEST(SliderValueTextTest, SignsTheRoundedPercent)
{
    EXPECT_EQ(sliderValueText(10), QStringLiteral("+10 %"));
    EXPECT_EQ(sliderValueText(0), QStringLiteral("+0 %"));
    EXPECT_EQ(sliderValueText(-25), QStringLiteral("-25 %"));
    EXPECT_EQ(sliderValueText(-100), QStringLiteral("-100 %"));
    EXPECT_EQ(sliderValueText(2.5), QStringLiteral("+3 %"));
}

TEST(SliderDivisionsTest, StepsOfFivePoints)
{
    EXPECT_EQ(sliderDivisions(-50), 30);
    EXPECT_EQ(sliderDivisions(-100), 40);
}

} // namespace
} // namespace korvi::revenue
