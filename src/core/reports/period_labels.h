#pragma once

#include "core/reports/date_time_range.h"
#include "core/reports/report_period.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::core {

// French labels of the report periods. Moments are read in local time, and
// days are compared by their calendar date, never by subtracting 24 hours.

// "Janvier 2025"
QString monthLabel(const QDateTime &date);

// The days of a half-open range: "Du 1 au 7 janvier 2025",
// "Du 29 décembre au 4 janvier 2025"; the last day is the one before `end`.
QString dateSpanLabel(const QDateTime &start, const QDateTime &end);

// The label of a period around the anchor: the month label, the week's span,
// or for a day "Aujourd’hui", "Hier" (when `today` is given) or "5 janvier 2025".
QString periodRangeLabel(ReportPeriod period, const QDateTime &anchor, const std::optional<QDateTime> &today);

// The label of a reports tab: the period labels above, "Année 2025", or the
// custom range's span (the anchor's day when there is no custom range).
QString reportsTabLabel(ReportsTab tab, const QDateTime &anchor, const std::optional<DateTimeRange> &custom,
                        const std::optional<QDateTime> &today);

} // namespace korvi::core
