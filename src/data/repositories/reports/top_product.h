#pragma once

#include <QString>

namespace korvi::data {

// One of the best-selling products, by the name stored on the sale lines.
struct TopProduct
{
    QString name;
    qint64 qtyMilli = 0;
    // Net of the sale discounts.
    qint64 revenue = 0;

    bool operator==(const TopProduct &other) const = default;
};

} // namespace korvi::data
