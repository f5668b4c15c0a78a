#pragma once

#include <QDateTime>
#include <QString>

namespace korvi::data {

// What one customer still owes on credit sales.
struct CustomerDebt
{
    QString customerId;
    // Whole Ariary, at least 1: an overpaid sale does not lower it.
    qint64 amount = 0;
    // Sale time of the customer's oldest credit sale that still owes something.
    QDateTime oldestSoldAt;

    bool operator==(const CustomerDebt &other) const = default;
};

} // namespace korvi::data
