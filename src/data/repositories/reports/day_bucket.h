#pragma once

#include <QDateTime>

namespace korvi::data {

// The money received on one day.
struct DayBucket
{
    // Local midnight of the day.
    QDateTime day;
    qint64 total = 0;

    bool operator==(const DayBucket &other) const = default;
};

} // namespace korvi::data
