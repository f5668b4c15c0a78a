/*
 * Checks requiresDailyClosure, which asks for a closure when the current time and the opening time
 * fall on different local calendar days. The same cases run under two zones, Paris with a seasonal
 * clock change and Antananarivo without one, each set for a single test by TimeZoneScope.
 */
#include "core/cash/daily_closure.h"

#include "support/time_zone_scope.h"

#include <gtest/gtest.h>

using korvi::core::requiresDailyClosure;

namespace {

struct ClosureCase
{
    const char *name;
    QDateTime openedAt;
    QDateTime now;
    bool required;
};

void checkClosureCases()
{
    // Only the calendar date matters. Two minutes across midnight count, but a whole day within
    // one date does not. A current time earlier than the opening still counts when the dates
    // differ, and year and month are part of the comparison.
    const ClosureCase cases[] = {
        {"opened at 23:59, checked at 00:01 the next day",
         QDateTime(QDate(2025, 3, 29), QTime(23, 59)), QDateTime(QDate(2025, 3, 30), QTime(0, 1)), true},
        {"opened the same morning", QDateTime(QDate(2025, 3, 30), QTime(7, 30)),
         QDateTime(QDate(2025, 3, 30), QTime(23, 59, 59)), false},
        {"same day across the spring clock change", QDateTime(QDate(2025, 3, 30), QTime(0, 0)),
         QDateTime(QDate(2025, 3, 30), QTime(23, 0)), false},
        {"same day and month, another year", QDateTime(QDate(2024, 3, 30), QTime(9, 0)),
         QDateTime(QDate(2025, 3, 30), QTime(9, 0)), true},
        {"same day of another month", QDateTime(QDate(2025, 2, 28), QTime(9, 0)),
         QDateTime(QDate(2025, 3, 28), QTime(9, 0)), true},
        {"clock set back before the opening, another day", QDateTime(QDate(2025, 3, 30), QTime(9, 0)),
         QDateTime(QDate(2025, 3, 29), QTime(9, 0)), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(requiresDailyClosure(c.now, c.openedAt), c.required) << c.name;
}

TEST(DailyClosure, ComparesLocalCalendarDaysInAntananarivo)
{
    const korvi::test::TimeZoneScope zone("Indian/Antananarivo");
    checkClosureCases();
}

TEST(DailyClosure, ComparesLocalCalendarDaysInParis)
{
    const korvi::test::TimeZoneScope zone("Europe/Paris");
    checkClosureCases();
}

TEST(DailyClosure, ReadsUtcMomentsInLocalTime)
{
    const korvi::test::TimeZoneScope zone("Indian/Antananarivo");
    // 22:30 UTC is 01:30 the next day in Antananarivo (UTC+3).
    const QDateTime openedUtc(QDate(2025, 6, 1), QTime(22, 30), Qt::UTC);
    // 08:00 local the next day shares the opening's local date, so no closure is needed.
    EXPECT_FALSE(requiresDailyClosure(QDateTime(QDate(2025, 6, 2), QTime(8, 0)), openedUtc));
    // 23:00 on the UTC date is a day earlier locally than the opening, so a closure is required
    // even though it comes before the opening.
    EXPECT_TRUE(requiresDailyClosure(QDateTime(QDate(2025, 6, 1), QTime(23, 0)), openedUtc));
}

} // namespace
