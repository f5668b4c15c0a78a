/*
 * Checks the pure rules behind the reports page, one case per assertion. It covers how each tab
 * picks the period to compare with, including a daylight-saving change in Paris, and how
 * percentage changes and margins round and colour a tile. It also covers the best-day subtitle,
 * cash-session totals with their closing text, and the order and shares of payment methods.
 */
#include "features/reports/report_rules.h"

#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

namespace korvi::reports {
namespace {

using namespace Qt::StringLiterals;
using core::ReportsTab;

// Takes the local start of the day, so under a time-zone scope the result follows that zone's wall
// clock.
QDateTime midnight(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

struct PreviousCase
{
    const char *name;
    ReportsTab tab;
    core::DateTimeRange range;
    core::DateTimeRange previous;
};

class PreviousRangeTest : public ::testing::TestWithParam<PreviousCase>
{
};

TEST_P(PreviousRangeTest, ComparesWithThePeriodJustBefore)
{
    const PreviousCase &c = GetParam();
    EXPECT_EQ(previousRange(c.tab, c.range), c.previous);
}

// Each case expects the previous range to have the same length and end where the current one
// starts. For the week, 4 March minus seven days lands on 25 February because February 2025 has 28
// days.
INSTANTIATE_TEST_SUITE_P(
    Tabs, PreviousRangeTest,
    ::testing::Values(
        PreviousCase{"day", ReportsTab::day, {midnight(2025, 3, 10), midnight(2025, 3, 11)},
                     {midnight(2025, 3, 9), midnight(2025, 3, 10)}},
        // The rolling week that ends on Monday 10 March 2025.
        PreviousCase{"week", ReportsTab::week, {midnight(2025, 3, 4), midnight(2025, 3, 11)},
                     {midnight(2025, 2, 25), midnight(2025, 3, 4)}},
        PreviousCase{"january", ReportsTab::month, {midnight(2025, 1, 1), midnight(2025, 2, 1)},
                     {midnight(2024, 12, 1), midnight(2025, 1, 1)}},
        PreviousCase{"year", ReportsTab::year, {midnight(2025, 1, 1), midnight(2026, 1, 1)},
                     {midnight(2024, 1, 1), midnight(2025, 1, 1)}},
        // The free range of 3 to 5 March 2025 against the three days before.
        PreviousCase{"custom", ReportsTab::custom, {midnight(2025, 3, 3), midnight(2025, 3, 6)},
                     {midnight(2025, 2, 28), midnight(2025, 3, 3)}}),
    [](const auto &param) { return std::string(param.param.name); });

TEST(PreviousRangeAcrossDaylightSaving, StillCoversWholeCalendarDays)
{
    const test::TimeZoneScope paris("Europe/Paris");
    // 27 October 2024 lasts 25 hours in Paris: the day before 28 October still starts
    // at midnight, not at one in the morning.
    EXPECT_EQ(previousRange(ReportsTab::day, {midnight(2024, 10, 28), midnight(2024, 10, 29)}),
              (core::DateTimeRange{midnight(2024, 10, 27), midnight(2024, 10, 28)}));
    // This week does not contain the long day, so it lasts 168 hours. Going back 168 hours from
    // midnight on 28 October would give 01:00 on 21 October, but the expected result starts at
    // midnight, so the shift counts calendar days.
    EXPECT_EQ(previousRange(ReportsTab::week, {midnight(2024, 10, 28), midnight(2024, 11, 4)}),
              (core::DateTimeRange{midnight(2024, 10, 21), midnight(2024, 10, 28)}));
    // A free range of three days with the long day in it: three days before.
    EXPECT_EQ(previousRange(ReportsTab::custom, {midnight(2024, 10, 26), midnight(2024, 10, 29)}),
              (core::DateTimeRange{midnight(2024, 10, 23), midnight(2024, 10, 26)}));
    // Confirms the scope really changes the zone. Without the 25-hour day, the three checks above
    // would pass even if the shift counted seconds.
    EXPECT_EQ(midnight(2024, 10, 27).secsTo(midnight(2024, 10, 28)), 25 * 3600);
}

TEST(TileChange, RoundsHalvesAwayFromZeroAndColoursByWhatIsGood)
{
    // 112 500 against 100 000: +12.5 %, shown as 13.
    EXPECT_EQ(percentChange(112500, 100000), 13);
    // Minus 12.5 rounds away from zero to minus 13.
    EXPECT_EQ(percentChange(87500, 100000), -13);
    // The second argument marks a figure where a rise is bad. When it is false, up is good and
    // down is bad.
    EXPECT_EQ(changeLine(13, false), (TileLine{u"↑ 13 %"_s, TileLine::Tone::good}));
    EXPECT_EQ(changeLine(-13, false), (TileLine{u"↓ 13 %"_s, TileLine::Tone::bad}));
    // Expenses from 100 000 to 120 000: up, and bad.
    EXPECT_EQ(changeLine(percentChange(120000, 100000), true), (TileLine{u"↑ 20 %"_s, TileLine::Tone::bad}));
    EXPECT_EQ(changeLine(percentChange(80000, 100000), true), (TileLine{u"↓ 20 %"_s, TileLine::Tone::good}));
    // Zero shows an up arrow and counts as good, even when a rise would be bad.
    EXPECT_EQ(changeLine(0, true), (TileLine{u"↑ 0 %"_s, TileLine::Tone::good}));
    // Nothing to compare with.
    EXPECT_EQ(percentChange(5000, 0), std::nullopt);
    // A missing previous figure also gives no percentage, just like a zero base.
    EXPECT_EQ(percentChange(5000, std::nullopt), std::nullopt);
    EXPECT_EQ(changeLine(std::nullopt, false), (TileLine{u"—"_s, TileLine::Tone::none}));
}

TEST(TileChange, MarginHintNeedsRevenue)
{
    // With no revenue there is no margin, rather than a division by zero.
    EXPECT_EQ(marginPercent(0, 0), std::nullopt);
    EXPECT_EQ(marginPercent(200, 71), 36); // 35.5 rounds up
    // A loss rounds away from zero as well: minus 35.5 becomes minus 36.
    EXPECT_EQ(marginPercent(200, -71), -36);
}

TEST(BestDaySubtitle, NamesTheFirstBestAndLowestDays)
{
    // Builds a bucket at midnight on day d of March 2025.
    const auto day = [](int d, qint64 total) { return data::DayBucket{midnight(2025, 3, d), total}; };
    // Tuesday 4 and Thursday 6 tie for best: the first wins; Wednesday 5 is the low day.
    EXPECT_EQ(bestDaySubtitle({day(3, 1000), day(4, 5000), day(5, 0), day(6, 5000)}),
              u"Meilleur jour : mardi (5 000 Ar) · jour creux : mercredi"_s);
    // A single day gives an empty subtitle, since there is nothing to compare it with.
    EXPECT_EQ(bestDaySubtitle({day(3, 1000)}), QString());
    // When every day is zero there is no best day either.
    EXPECT_EQ(bestDaySubtitle({day(3, 0), day(4, 0)}), QString());
}

TEST(SessionFigures, SumClosedVariancesAndNameTheLastClosing)
{
    const QDate today(2025, 3, 10);
    data::CashSession open;
    open.closeVariance = 900; // not closed: not counted
    data::CashSession lastClosed;
    lastClosed.closedAt = QDateTime(today.addDays(-1), QTime(18, 5));
    lastClosed.closeVariance = -500;
    data::CashSession earlier;
    earlier.closedAt = QDateTime(QDate(2025, 3, 2), QTime(19, 40));
    earlier.closeVariance = 500;
    earlier.cashierName = u"Hery"_s;

    const SessionFigures figures = sessionFigures({open, lastClosed, earlier});
    // Every session counts as opened, including the one still open.
    EXPECT_EQ(figures.opened, 3);
    // Only closed sessions are summed: minus 500 plus 500 gives 0, and the open session's 900 is
    // left out.
    EXPECT_EQ(figures.variance, 0);
    // Closed yesterday by a cashier without a name: no separator.
    EXPECT_EQ(lastClosingText(figures, today), u"hier 18:05"_s);
    // A closing older than yesterday shows day/month, then the cashier's name after the separator.
    EXPECT_EQ(lastClosingText(sessionFigures({earlier}), today), u"02/03 19:40 · Hery"_s);
    EXPECT_EQ(closingText(QDateTime(today, QTime(8, 0)), today), u"auj. 08:00"_s);
    // With no closed session the text is a dash.
    EXPECT_EQ(lastClosingText(sessionFigures({open}), today), u"—"_s);
}

TEST(PaymentOrder, LargestFirstKeepingTheOrderOfEqualAmounts)
{
    const QList<data::PaymentSlice> sorted =
        paymentsLargestFirst({{u"mvola"_s, 40000}, {u"cash"_s, 60000}, {u"carte"_s, 40000}});
    ASSERT_EQ(sorted.size(), 3);
    // Sorted by amount, largest first. The two equal amounts keep their input order.
    EXPECT_EQ(sorted[0].method, u"cash"_s);
    EXPECT_EQ(sorted[1].method, u"mvola"_s);
    EXPECT_EQ(sorted[2].method, u"carte"_s);
    // Shares round to the nearest whole percent: 33.3 becomes 33 and 66.7 becomes 67.
    EXPECT_EQ(sharePercent(1, 3), 33);
    EXPECT_EQ(sharePercent(2, 3), 67);
    // A zero total gives 0 rather than dividing by zero.
    EXPECT_EQ(sharePercent(5, 0), 0);
}

} // namespace
} // namespace korvi::reports
