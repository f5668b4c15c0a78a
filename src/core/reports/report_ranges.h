#pragma once

#include "core/reports/date_time_range.h"
#include "core/reports/report_period.h"

#include <QDateTime>
#include <optional>

namespace korvi::core {

// Periods of local time built from calendar dates: every bound is a local
// midnight (the first moment of the day where midnight does not exist), so a
// day lasts 23 or 25 hours across a daylight-saving change. Anchors are read
// in local time.

// The calendar day of a moment, in local time.
QDate localDay(const QDateTime &moment);

// The anchor's day: from its local midnight to the next one, 23, 24 or 25 hours. The
// one way to read "the sales (deliveries, ...) of a day".
DateTimeRange dayRange(const QDateTime &anchor);
DateTimeRange dayRange(QDate day);
// The rolling seven days that end with the anchor's day.
DateTimeRange weekRange(const QDateTime &anchor);
// The anchor's month.
DateTimeRange monthRange(const QDateTime &anchor);
// The anchor's year.
DateTimeRange yearRange(const QDateTime &anchor);
// The month before the anchor's month.
DateTimeRange previousMonthRange(const QDateTime &anchor);
// The day, week or month range of the anchor.
DateTimeRange rangeFor(ReportPeriod period, const QDateTime &anchor);

// The first day of the month eleven months before the date's month: with the
// eleven months after it, the twelve months that end with the date's month.
QDateTime monthsBefore(const QDateTime &date);

// The anchor moved by n periods, at midnight: by n days, 7 × n days, or to
// the first day of the month n months away.
QDateTime shiftAnchor(ReportPeriod period, const QDateTime &anchor, int n);

// The range shown by a reports tab; a custom tab without its range shows the anchor's day.
DateTimeRange rangeForTab(ReportsTab tab, const QDateTime &anchor, const std::optional<DateTimeRange> &custom);

// The year over which the tax estimate runs: that of the custom range's start
// on a custom tab with a range, that of the anchor otherwise.
DateTimeRange taxYearRangeFor(ReportsTab tab, const QDateTime &anchor, const std::optional<DateTimeRange> &custom);

// The anchor moved by n periods of the tab; a year goes to the first of
// January n years away; a custom tab keeps its anchor.
QDateTime shiftAnchorTab(ReportsTab tab, const QDateTime &anchor, int n);

} // namespace korvi::core
