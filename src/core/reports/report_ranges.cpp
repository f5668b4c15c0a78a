/*
 * Computes the local-time report ranges and the anchor shifts from calendar dates. Each range
 * comes from daysFrom, which puts both bounds at the local start of a day. A clock change
 * therefore alters a range's length in hours but never moves its day boundaries. The tab functions
 * map tabs onto the period functions and add the year and custom cases.
 */
#include "core/reports/report_ranges.h"

namespace korvi::core {

QDate localDay(const QDateTime &moment)
{
    // The moment is converted to local time first, so a moment stored in another offset can fall
    // on a different local day.
    return moment.toLocalTime().date();
}

namespace {

// startOfDay takes the first valid moment where a clock change skips midnight.
QDateTime midnight(QDate day)
{
    return day.startOfDay();
}

QDate firstOfMonth(QDate day)
{
    // Day 1 exists in every month, so addMonths from here never has to clamp the day.
    return QDate(day.year(), day.month(), 1);
}

DateTimeRange daysFrom(QDate first, QDate pastLast)
{
    return {midnight(first), midnight(pastLast)};
}

} // namespace

DateTimeRange dayRange(const QDateTime &anchor)
{
    return dayRange(localDay(anchor));
}

DateTimeRange dayRange(QDate day)
{
    return daysFrom(day, day.addDays(1));
}

DateTimeRange weekRange(const QDateTime &anchor)
{
    const QDate day = localDay(anchor);
    // An anchor on 10 January gives 4 January 00:00 to 11 January 00:00: seven days ending with
    // the anchor's day, not a calendar week.
    return daysFrom(day.addDays(-6), day.addDays(1));
}

DateTimeRange monthRange(const QDateTime &anchor)
{
    const QDate first = firstOfMonth(localDay(anchor));
    // From a 1st, addMonths(1) lands on the next 1st; for February 2024 the range is 1 February to
    // 1 March, 29 days.
    return daysFrom(first, first.addMonths(1));
}

DateTimeRange yearRange(const QDateTime &anchor)
{
    const int year = localDay(anchor).year();
    // 1 January of the next year is the excluded end.
    return daysFrom(QDate(year, 1, 1), QDate(year + 1, 1, 1));
}

DateTimeRange previousMonthRange(const QDateTime &anchor)
{
    const QDate first = firstOfMonth(localDay(anchor));
    return daysFrom(first.addMonths(-1), first);
}

DateTimeRange rangeFor(ReportPeriod period, const QDateTime &anchor)
{
    switch (period) {
    case ReportPeriod::day:
        return dayRange(anchor);
    case ReportPeriod::week:
        return weekRange(anchor);
    case ReportPeriod::month:
        return monthRange(anchor);
    }
    // This return is reached only for a value outside the enumeration.
    return dayRange(anchor);
}

QDateTime monthsBefore(const QDateTime &date)
{
    // A date in March 2025 gives 1 April 2024 at 00:00.
    return midnight(firstOfMonth(localDay(date)).addMonths(-11));
}

QDateTime shiftAnchor(ReportPeriod period, const QDateTime &anchor, int n)
{
    const QDate day = localDay(anchor);
    switch (period) {
    case ReportPeriod::day:
        return midnight(day.addDays(n));
    case ReportPeriod::week:
        // 7 × n is taken in 64 bits, so a large n cannot overflow int.
        return midnight(day.addDays(7 * qint64(n)));
    case ReportPeriod::month:
        // The month shift lands on the 1st, so one month on from 31 January gives 1 February, not
        // a clamped day.
        return midnight(firstOfMonth(day).addMonths(n));
    }
    return midnight(day);
}

DateTimeRange rangeForTab(ReportsTab tab, const QDateTime &anchor, const std::optional<DateTimeRange> &custom)
{
    switch (tab) {
    case ReportsTab::day:
        return rangeFor(ReportPeriod::day, anchor);
    case ReportsTab::week:
        return rangeFor(ReportPeriod::week, anchor);
    case ReportsTab::month:
        return rangeFor(ReportPeriod::month, anchor);
    case ReportsTab::year:
        return yearRange(anchor);
    case ReportsTab::custom:
        break;
    }
    // A custom tab shows its own range unchanged; without one it shows the anchor's day.
    return custom ? *custom : dayRange(anchor);
}

DateTimeRange taxYearRangeFor(ReportsTab tab, const QDateTime &anchor, const std::optional<DateTimeRange> &custom)
{
    // A custom range that spans two years takes the year of its start.
    if (tab == ReportsTab::custom && custom)
        return yearRange(custom->start);
    return yearRange(anchor);
}

QDateTime shiftAnchorTab(ReportsTab tab, const QDateTime &anchor, int n)
{
    switch (tab) {
    case ReportsTab::day:
        return shiftAnchor(ReportPeriod::day, anchor, n);
    case ReportsTab::week:
        return shiftAnchor(ReportPeriod::week, anchor, n);
    case ReportsTab::month:
        return shiftAnchor(ReportPeriod::month, anchor, n);
    case ReportsTab::year:
        // A year shift always lands on 1 January at local midnight.
        return midnight(QDate(localDay(anchor).year() + n, 1, 1));
    case ReportsTab::custom:
        break;
    }
    // A custom tab returns the anchor unchanged, not even moved to midnight.
    return anchor;
}

} // namespace korvi::core
