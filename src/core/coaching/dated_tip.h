#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::core {

// A calendar tip: a holiday or shopping season ahead, or the time of the month.
struct DatedTip
{
    QString title;
    QString body;

    friend bool operator==(const DatedTip &, const DatedTip &) = default;
};

// The calendar tip for the local date of `moment`: the nearest holiday 1 to 21
// days ahead (its body then says in how many days), otherwise the payday,
// best-week or mid-month tip by the day of the month, otherwise the weekend
// tip on a Friday or Saturday; none on the other days.
// Throws std::invalid_argument when `moment` is not a valid date and time.
std::optional<DatedTip> datedTipFor(const QDateTime &moment);

} // namespace korvi::core
