#pragma once

#include <QDateTime>

namespace korvi::data {

// What one product sold in one month.
struct MonthBucket
{
    // Local midnight of the first day of the month.
    QDateTime month;
    // Net of the sale discounts.
    qint64 revenue = 0;
    qint64 qtyMilli = 0;

    bool operator==(const MonthBucket &other) const = default;
};

} // namespace korvi::data
