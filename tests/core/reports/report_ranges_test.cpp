/*
 * Checks how report periods map to ranges from local midnight to local midnight. It also checks
 * how tabs pick a range and how anchors move by whole periods. The parameterised tests run once
 * per zone, with the fixture holding a TimeZoneScope for each test. Each range rule takes an
 * anchor moment and returns a start and an excluded end, both at local midnight. Days across a
 * clock change therefore last 23 or 25 hours, which the last two tests pin for each zone.
 */
#include "core/reports/report_ranges.h"

#include "report_test_times.h"
#include "support/time_zone_scope.h"

#include <gtest/gtest.h>
#include <memory>

using namespace korvi::core;
using korvi::test::at;
using korvi::test::midnightOf;

namespace {

// Every rule runs in Antananarivo (no daylight saving) and in Paris, whose
// clocks skip an hour on 30 March 2025 and fall back on 26 October 2025.
class ReportRangesTest : public ::testing::TestWithParam<const char *>
{
protected:
    // Each test builds its own scope for its zone parameter and ends it in TearDown, before the
    // next test builds another.
    void SetUp() override { zone = std::make_unique<korvi::test::TimeZoneScope>(GetParam()); }
    void TearDown() override { zone.reset(); }

    std::unique_ptr<korvi::test::TimeZoneScope> zone;
};

struct RangeCase
{
    const char *name;
    // Any range function with this signature fits, so one table covers the day, week, month, year
    // and previous-month rules.
    DateTimeRange (*rule)(const QDateTime &);
    QDateTime anchor;
    QDate first;
    QDate pastLast;
};

// Expected bounds come from QDate::startOfDay, the first valid local moment of the date, so the
// check also holds on clock-change days. A week is the seven days ending with the anchor's day: 15
// January gives 9 January up to, but not including, 16 January.
TEST_P(ReportRangesTest, RangesRunFromLocalMidnightToLocalMidnight)
{
    const RangeCase cases[] = {
        {"day", dayRange, at(2025, 1, 15, 0, 0), {2025, 1, 15}, {2025, 1, 16}},
        {"day, last minute", dayRange, at(2025, 1, 15, 23, 59), {2025, 1, 15}, {2025, 1, 16}},
        {"day of the spring change", dayRange, at(2025, 3, 30), {2025, 3, 30}, {2025, 3, 31}},
        {"day after the spring change", dayRange, at(2025, 3, 31, 0, 30), {2025, 3, 31}, {2025, 4, 1}},
        {"day of the autumn change", dayRange, at(2025, 10, 26), {2025, 10, 26}, {2025, 10, 27}},
        {"day at the year end", dayRange, at(2025, 12, 31), {2025, 12, 31}, {2026, 1, 1}},
        {"week of a Wednesday: Thursday to Thursday", weekRange, at(2025, 1, 15), {2025, 1, 9}, {2025, 1, 16}},
        {"week across the spring change", weekRange, at(2025, 3, 31), {2025, 3, 25}, {2025, 4, 1}},
        {"week ending on the spring change", weekRange, at(2025, 3, 30), {2025, 3, 24}, {2025, 3, 31}},
        {"week across the year end", weekRange, at(2025, 1, 3), {2024, 12, 28}, {2025, 1, 4}},
        {"month", monthRange, at(2025, 2, 14), {2025, 2, 1}, {2025, 3, 1}},
        {"month of the spring change", monthRange, at(2025, 3, 31, 23, 59), {2025, 3, 1}, {2025, 4, 1}},
        {"December", monthRange, at(2025, 12, 31), {2025, 12, 1}, {2026, 1, 1}},
        {"year", yearRange, at(2025, 7, 4), {2025, 1, 1}, {2026, 1, 1}},
        {"previous month", previousMonthRange, at(2025, 4, 15), {2025, 3, 1}, {2025, 4, 1}},
        {"previous month of January", previousMonthRange, at(2025, 1, 10), {2024, 12, 1}, {2025, 1, 1}},
    };
    for (const auto &c : cases) {
        const DateTimeRange range = c.rule(c.anchor);
        EXPECT_EQ(range.start, c.first.startOfDay()) << c.name;
        EXPECT_EQ(range.end, c.pastLast.startOfDay()) << c.name;
        EXPECT_EQ(range.start.time(), QTime(0, 0)) << c.name;
        EXPECT_EQ(range.end.time(), QTime(0, 0)) << c.name;
        // The previous month lies wholly before its anchor, so containment is checked only for the
        // other rules.
        if (c.rule != previousMonthRange) {
            EXPECT_TRUE(range.contains(c.anchor)) << c.name;
        }
        // The end belongs to the next range, never to this one.
        EXPECT_FALSE(range.contains(range.end)) << c.name;
    }
}

TEST_P(ReportRangesTest, AnchorsAreReadInLocalTime)
{
    // 22:00 UTC on 14 January is already the 15th in Antananarivo, still the 14th in Paris.
    const QDateTime utc(QDate(2025, 1, 14), QTime(22, 0), Qt::UTC);
    // The expected day is worked out in the zone under test, since it differs between the two
    // zones.
    const QDate localDay = utc.toLocalTime().date();
    EXPECT_EQ(dayRange(utc).start, localDay.startOfDay());
    EXPECT_TRUE(dayRange(utc).contains(utc));
}

// rangeFor and rangeForTab must match the direct rules. A custom tab without a range falls back to
// the anchor's day.
TEST_P(ReportRangesTest, RangeForAPeriodAndForATab)
{
    const QDateTime anchor = at(2025, 1, 15);
    EXPECT_EQ(rangeFor(ReportPeriod::day, anchor), dayRange(anchor));
    EXPECT_EQ(rangeFor(ReportPeriod::week, anchor), weekRange(anchor));
    EXPECT_EQ(rangeFor(ReportPeriod::month, anchor), monthRange(anchor));

    const DateTimeRange custom{midnightOf(2024, 11, 3), midnightOf(2025, 2, 10)};
    EXPECT_EQ(rangeForTab(ReportsTab::day, anchor, custom), dayRange(anchor));
    EXPECT_EQ(rangeForTab(ReportsTab::week, anchor, custom), weekRange(anchor));
    EXPECT_EQ(rangeForTab(ReportsTab::month, anchor, custom), monthRange(anchor));
    EXPECT_EQ(rangeForTab(ReportsTab::year, anchor, custom), yearRange(anchor));
    EXPECT_EQ(rangeForTab(ReportsTab::custom, anchor, custom), custom);
    EXPECT_EQ(rangeForTab(ReportsTab::custom, anchor, std::nullopt), dayRange(anchor));

    // The tax estimate covers the year of the custom range's start.
    EXPECT_EQ(taxYearRangeFor(ReportsTab::custom, anchor, custom), yearRange(at(2024, 6, 1)));
    // Without a custom range, or on any other tab, the tax year is the anchor's.
    EXPECT_EQ(taxYearRangeFor(ReportsTab::custom, anchor, std::nullopt), yearRange(anchor));
    EXPECT_EQ(taxYearRangeFor(ReportsTab::month, anchor, custom), yearRange(anchor));
}

// The window starts on the first of the month eleven months before the anchor's, so with the
// anchor's own month it covers twelve: any day of March 2025 gives 1 April 2024.
TEST_P(ReportRangesTest, MonthsBeforeStartsTwelveMonthsWindow)
{
    for (int day : {1, 15, 31})
        EXPECT_EQ(monthsBefore(at(2025, 3, day)), midnightOf(2024, 4, 1)) << "March " << day;
    EXPECT_EQ(monthsBefore(at(2025, 12, 31)), midnightOf(2025, 1, 1));
    EXPECT_EQ(monthsBefore(at(2025, 11, 5)), midnightOf(2024, 12, 1));
}

struct ShiftCase
{
    const char *name;
    ReportsTab tab;
    QDateTime anchor;
    int n;
    QDateTime expected;
};

// Shifts land on local midnight, and month and year shifts land on the first of the period, so 31
// January plus one month is 1 February. Weeks move by seven days: 10 January minus two weeks is 27
// December. The custom tab returns its anchor unchanged, time included.
TEST_P(ReportRangesTest, AnchorsMoveByWholePeriodsToMidnight)
{
    const ShiftCase cases[] = {
        {"next day from 31 January", ReportsTab::day, at(2025, 1, 31, 18, 45), 1, midnightOf(2025, 2, 1)},
        {"day before 1 March of a leap year", ReportsTab::day, at(2024, 3, 1), -1, midnightOf(2024, 2, 29)},
        {"day over the spring change", ReportsTab::day, at(2025, 3, 30, 0, 0), 1, midnightOf(2025, 3, 31)},
        {"same day", ReportsTab::day, at(2025, 3, 30, 15, 0), 0, midnightOf(2025, 3, 30)},
        {"next week", ReportsTab::week, at(2025, 3, 27), 1, midnightOf(2025, 4, 3)},
        {"two weeks back over the year end", ReportsTab::week, at(2025, 1, 10), -2, midnightOf(2024, 12, 27)},
        {"next month from 31 January", ReportsTab::month, at(2025, 1, 31), 1, midnightOf(2025, 2, 1)},
        {"previous month from January", ReportsTab::month, at(2025, 1, 31), -1, midnightOf(2024, 12, 1)},
        {"thirteen months on", ReportsTab::month, at(2025, 12, 15), 13, midnightOf(2027, 1, 1)},
        {"next year", ReportsTab::year, at(2025, 7, 4), 1, midnightOf(2026, 1, 1)},
        {"previous year", ReportsTab::year, at(2025, 7, 4), -1, midnightOf(2024, 1, 1)},
        {"custom keeps its anchor", ReportsTab::custom, at(2025, 7, 4, 9, 30), 5, at(2025, 7, 4, 9, 30)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shiftAnchorTab(c.tab, c.anchor, c.n), c.expected) << c.name;

    // shiftAnchor takes a ReportPeriod and follows the same rules as the matching tab.
    EXPECT_EQ(shiftAnchor(ReportPeriod::day, at(2025, 1, 31), 1), midnightOf(2025, 2, 1));
    EXPECT_EQ(shiftAnchor(ReportPeriod::month, at(2025, 1, 31), 1), midnightOf(2025, 2, 1));
    EXPECT_EQ(shiftAnchor(ReportPeriod::week, at(2025, 1, 31), -1), midnightOf(2025, 1, 24));
}

// Gives each instantiation a short name; Google Test allows only letters, digits and underscores
// in parameter names, and the zone ids contain slashes.
std::string zoneCaseName(const ::testing::TestParamInfo<const char *> &zoneInfo)
{
    return std::string(zoneInfo.param) == "Europe/Paris" ? "Paris" : "Antananarivo";
}

INSTANTIATE_TEST_SUITE_P(TimeZones, ReportRangesTest, ::testing::Values("Indian/Antananarivo", "Europe/Paris"),
                         zoneCaseName);

// In Paris the spring-change day lasts 23 hours and the autumn one 25, and a week holding the
// spring day is one hour short of 7 × 24.
TEST(ReportRangesDaylightSaving, ParisDaysLastTwentyThreeOrTwentyFiveHours)
{
    const korvi::test::TimeZoneScope zone("Europe/Paris");
    const DateTimeRange spring = dayRange(at(2025, 3, 30));
    EXPECT_EQ(spring.start.secsTo(spring.end), 23 * 3600);
    const DateTimeRange autumn = dayRange(at(2025, 10, 26));
    EXPECT_EQ(autumn.start.secsTo(autumn.end), 25 * 3600);
    // Seven calendar days, one of them short.
    const DateTimeRange week = weekRange(at(2025, 3, 31));
    EXPECT_EQ(week.start.secsTo(week.end), 7 * 24 * 3600 - 3600);
    // The moment just before the next midnight still belongs to the day.
    EXPECT_TRUE(spring.contains(at(2025, 3, 30, 23, 59)));
    EXPECT_FALSE(spring.contains(at(2025, 3, 31, 0, 0)));
}

TEST(ReportRangesDaylightSaving, AntananarivoDaysLastTwentyFourHours)
{
    const korvi::test::TimeZoneScope zone("Indian/Antananarivo");
    for (const QDateTime &anchor : {at(2025, 3, 30), at(2025, 10, 26)}) {
        const DateTimeRange range = dayRange(anchor);
        EXPECT_EQ(range.start.secsTo(range.end), 24 * 3600);
        // Antananarivo stays at UTC+3 on both dates, so its days last 24 hours.
        EXPECT_EQ(range.start.offsetFromUtc(), 3 * 3600);
    }
}

} // namespace
