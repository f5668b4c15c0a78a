#pragma once

#include <QDateTime>

namespace korvi::core {

// A half-open period of local time: `start` included, `end` excluded.
struct DateTimeRange
{
    QDateTime start{};
    QDateTime end{};

    bool contains(const QDateTime &moment) const { return start <= moment && moment < end; }
    bool operator==(const DateTimeRange &other) const = default;
};

} // namespace korvi::core
