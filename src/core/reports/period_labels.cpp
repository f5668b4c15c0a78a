/*
 * Builds French labels for report periods and tabs from local calendar days. The tab and period
 * functions dispatch to monthLabel, to dateSpanLabel over the bounds of weekRange, or to dayLabel.
 * dayLabel uses relative words only when a today moment is given. Days come from localDay and
 * weeks from weekRange, so the labels match the ranges the reports query.
 */
#include "core/reports/period_labels.h"

#include "core/format/french_dates.h"
#include "core/reports/report_ranges.h"

namespace korvi::core {
namespace {

using namespace Qt::Literals::StringLiterals;

QString dayLabel(const QDateTime &anchor, const std::optional<QDateTime> &today)
{
    const QDate day = localDay(anchor);
    // Without today, every day prints as a medium date.
    if (today) {
        const QDate todayDate = localDay(*today);
        if (day == todayDate)
            return u"Aujourd\u2019hui"_s;
        // Yesterday is found by calendar date, so "Hier" still holds across a clock change.
        if (day == todayDate.addDays(-1))
            return u"Hier"_s;
    }
    return frMediumDate(day);
}

} // namespace

QString monthLabel(const QDateTime &date)
{
    const QDate day = localDay(date);
    return frMonthName(day.month()) + QLatin1Char(' ') + QString::number(day.year());
}

QString dateSpanLabel(const QDateTime &start, const QDateTime &end)
{
    const QDate first = localDay(start);
    // The day before the excluded end, taken by the calendar rather than by
    // subtracting 24 hours: a range ending at the midnight after a 23-hour day
    // still ends on that day.
    const QDate last = localDay(end).addDays(-1);
    const bool sameMonth = first.year() == last.year() && first.month() == last.month();
    // For 29 December to an end of 5 January, last is 4 January and the months differ: "Du 29
    // décembre au 4 janvier 2025". Within one month only the first day's number is printed.
    const QString head = sameMonth ? QString::number(first.day())
                                   : QString::number(first.day()) + QLatin1Char(' ')
                                         + frMonthNameLower(first.month());
    return u"Du "_s + head + u" au "_s + frMediumDate(last);
}

QString periodRangeLabel(ReportPeriod period, const QDateTime &anchor, const std::optional<QDateTime> &today)
{
    switch (period) {
    case ReportPeriod::month:
        return monthLabel(anchor);
    case ReportPeriod::week: {
        // The label spans the same rolling seven days as the queried range, ending with the
        // anchor's day.
        const DateTimeRange week = weekRange(anchor);
        return dateSpanLabel(week.start, week.end);
    }
    case ReportPeriod::day:
        // The day case falls through to the shared return, which also catches values outside the
        // enumeration.
        break;
    }
    return dayLabel(anchor, today);
}

QString reportsTabLabel(ReportsTab tab, const QDateTime &anchor, const std::optional<DateTimeRange> &custom,
                        const std::optional<QDateTime> &today)
{
    switch (tab) {
    case ReportsTab::day:
        return periodRangeLabel(ReportPeriod::day, anchor, today);
    case ReportsTab::week:
        return periodRangeLabel(ReportPeriod::week, anchor, today);
    case ReportsTab::month:
        return periodRangeLabel(ReportPeriod::month, anchor, today);
    case ReportsTab::year:
        // The year label does not use today.
        return u"Année "_s + QString::number(localDay(anchor).year());
    case ReportsTab::custom:
        break;
    }
    // A custom tab without a range falls back to the day label, in line with rangeForTab's
    // fallback to dayRange.
    return custom ? dateSpanLabel(custom->start, custom->end) : dayLabel(anchor, today);
}

} // namespace korvi::core
