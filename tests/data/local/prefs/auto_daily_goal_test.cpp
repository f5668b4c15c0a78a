/*
 * Checks, case by case, that autoDailyGoal drops days at or below zero, averages the others and
 * rounds up to a multiple of 5000, giving no goal when no day is positive.
 */
#include "data/local/prefs/auto_daily_goal.h"

#include <gtest/gtest.h>

using korvi::data::autoDailyGoal;

TEST(AutoDailyGoal, RoundsTheMeanOfPositiveDaysUpToAMultipleOf5000)
{
    // {10000, 10001} gives 10000: the 10000.5 mean loses its fraction before rounding up.
    const struct
    {
        const char *label;
        QList<qint64> totals;
        std::optional<qint64> goal;
    } cases[] = {
        {"no day", {}, std::nullopt},
        {"no positive day", {0, -3}, std::nullopt},
        {"zero days left out", {12000, 0, 18000}, 15000},
        {"just above a multiple", {12001}, 15000},
        {"mean less than 1 above a multiple", {10000, 10001}, 10000},
        {"already a multiple", {20000, 30000}, 25000},
        {"tiny day", {1}, 5000},
        {"six ordinary days", {48000, 52000, 61000, 0, 39500, 70250}, 55000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(autoDailyGoal(c.totals), c.goal) << c.label;
    }
}
