#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace korvi::data {

// The time zone of every tip time.
QTimeZone tipTimeZone();

// When a tip of `hour` is shown: today (the date of `now` in `zone`) at hour:00 in
// `zone` when that moment is after `now`; otherwise that moment plus 86 400 seconds.
QDateTime nextTipTime(const QDateTime &now, int hour, const QTimeZone &zone);

} // namespace korvi::data
