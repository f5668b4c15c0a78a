/*
 * Checks the French text labels for report periods: single months, date spans, days named today or
 * yesterday, and each reports tab. The fixture sets the local zone to Paris, so daylight-saving
 * changes fall inside some cases. The last test sets Antananarivo and feeds a UTC moment through
 * weekRange into the span label, so range ends and labels must agree.
 */
#include "core/reports/period_labels.h"

#include "core/reports/report_ranges.h"
#include "report_test_times.h"
#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

using namespace korvi::core;
using korvi::test::at;
using korvi::test::midnightOf;

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

class PeriodLabelsTest : public ::testing::Test
{
protected:
    // Paris, so that the clock changes of 2025 are crossed by some cases.
    korvi::test::TimeZoneScope zone{"Europe/Paris"};
};

// Month names are capitalised and accented, and the first and last minute of a month give the same
// label.
TEST_F(PeriodLabelsTest, MonthLabels)
{
    EXPECT_EQ(monthLabel(at(2025, 1, 1, 0, 0)), utf8("Janvier 2025"));
    EXPECT_EQ(monthLabel(at(2025, 1, 31, 23, 59)), utf8("Janvier 2025"));
    EXPECT_EQ(monthLabel(at(2025, 8, 15)), utf8("Août 2025"));
    EXPECT_EQ(monthLabel(at(2024, 12, 2)), utf8("Décembre 2024"));
}

struct SpanCase
{
    QDateTime start;
    QDateTime end;
    const char *label;
};

// The end is exclusive, so a span ending at midnight on the 8th is labelled up to the 7th, and one
// ending on 1 March stops at 28 February. The start's month is left out only when start and end
// share both month and year. The year is written once, after the end, even when the start lies in
// the year before.
TEST_F(PeriodLabelsTest, DateSpanLabels)
{
    const SpanCase cases[] = {
        {midnightOf(2025, 1, 1), midnightOf(2025, 1, 8), "Du 1 au 7 janvier 2025"},
        {midnightOf(2024, 12, 29), midnightOf(2025, 1, 5), "Du 29 décembre au 4 janvier 2025"},
        {midnightOf(2025, 1, 5), midnightOf(2025, 1, 6), "Du 5 au 5 janvier 2025"},
        {midnightOf(2025, 1, 28), midnightOf(2025, 2, 4), "Du 28 janvier au 3 février 2025"},
        {midnightOf(2025, 2, 1), midnightOf(2025, 3, 1), "Du 1 au 28 février 2025"},
        // Ends at the midnight after the 23-hour day of the spring change.
        {midnightOf(2025, 3, 24), midnightOf(2025, 3, 31), "Du 24 au 30 mars 2025"},
        // Same month number, another year: the start's month is written.
        {midnightOf(2024, 3, 10), midnightOf(2025, 3, 21), "Du 10 mars au 20 mars 2025"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dateSpanLabel(c.start, c.end), utf8(c.label)) << c.label;
}

struct DayLabelCase
{
    const char *name;
    QDateTime anchor;
    std::optional<QDateTime> today;
    const char *label;
};

// Today and yesterday go by local calendar date, not by hours elapsed: two minutes across midnight
// is still "Hier", and a later day gets a plain date. Without a today every day gets a plain date.
TEST_F(PeriodLabelsTest, DayLabelsNameTodayAndYesterday)
{
    const DayLabelCase cases[] = {
        {"today", at(2025, 1, 6, 8, 0), at(2025, 1, 6, 23, 0), "Aujourd\u2019hui"},
        {"yesterday", at(2025, 1, 5, 23, 59), at(2025, 1, 6, 0, 1), "Hier"},
        {"two days ago", at(2025, 1, 4), at(2025, 1, 6), "4 janvier 2025"},
        {"tomorrow", at(2025, 1, 7), at(2025, 1, 6), "7 janvier 2025"},
        {"without today", at(2025, 1, 6), std::nullopt, "6 janvier 2025"},
        {"yesterday across the new year", at(2024, 12, 31), at(2025, 1, 1, 0, 10), "Hier"},
        // Just after midnight following the 23-hour day: 24 hours back would be the 29th.
        {"yesterday across the spring change", at(2025, 3, 30, 10, 0), at(2025, 3, 31, 0, 30), "Hier"},
        {"two days before the spring change", at(2025, 3, 29, 23, 30), at(2025, 3, 31, 0, 30),
         "29 mars 2025"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(periodRangeLabel(ReportPeriod::day, c.anchor, c.today), utf8(c.label)) << c.name;
}

TEST_F(PeriodLabelsTest, PeriodAndTabLabels)
{
    const QDateTime anchor = at(2025, 1, 7);
    const QDateTime today = at(2025, 1, 7, 18, 0);
    // A week ends on the anchor's day and starts six days earlier, so 7 January gives 1–7 January,
    // and 3 January reaches back into December.
    EXPECT_EQ(periodRangeLabel(ReportPeriod::week, anchor, today), utf8("Du 1 au 7 janvier 2025"));
    EXPECT_EQ(periodRangeLabel(ReportPeriod::week, at(2025, 1, 3), today), utf8("Du 28 décembre au 3 janvier 2025"));
    EXPECT_EQ(periodRangeLabel(ReportPeriod::month, anchor, today), utf8("Janvier 2025"));

    // The custom tab uses its range when one is given. Without one it falls back to the day label
    // of the anchor, including "Hier".
    const DateTimeRange custom{midnightOf(2024, 12, 20), midnightOf(2025, 1, 3)};
    EXPECT_EQ(reportsTabLabel(ReportsTab::day, anchor, custom, today), utf8("Aujourd\u2019hui"));
    EXPECT_EQ(reportsTabLabel(ReportsTab::day, anchor, custom, std::nullopt), utf8("7 janvier 2025"));
    EXPECT_EQ(reportsTabLabel(ReportsTab::week, anchor, custom, today), utf8("Du 1 au 7 janvier 2025"));
    EXPECT_EQ(reportsTabLabel(ReportsTab::month, anchor, custom, today), utf8("Janvier 2025"));
    EXPECT_EQ(reportsTabLabel(ReportsTab::year, anchor, custom, today), utf8("Année 2025"));
    EXPECT_EQ(reportsTabLabel(ReportsTab::custom, anchor, custom, today), utf8("Du 20 décembre au 2 janvier 2025"));
    EXPECT_EQ(reportsTabLabel(ReportsTab::custom, anchor, std::nullopt, today), utf8("Aujourd\u2019hui"));
    EXPECT_EQ(reportsTabLabel(ReportsTab::custom, at(2025, 1, 6), std::nullopt, today), utf8("Hier"));
}

// The month label, the day label and weekRange all read the UTC moment in local time, so it lands
// on 1 February. The week then spans 26 January to 1 February.
TEST(PeriodLabelsAntananarivo, LabelsFollowTheLocalDayOfUtcMoments)
{
    const korvi::test::TimeZoneScope zone("Indian/Antananarivo");
    // 21:30 UTC on 31 January is 00:30 on 1 February in Antananarivo.
    const QDateTime utc(QDate(2025, 1, 31), QTime(21, 30), Qt::UTC);
    EXPECT_EQ(monthLabel(utc), utf8("Février 2025"));
    EXPECT_EQ(periodRangeLabel(ReportPeriod::day, utc, std::nullopt), utf8("1 février 2025"));
    const DateTimeRange week = weekRange(utc);
    EXPECT_EQ(dateSpanLabel(week.start, week.end), utf8("Du 26 janvier au 1 février 2025"));
}

} // namespace
