#pragma once

#include "data/repositories/reports/margin_health.h"

#include <QString>

namespace korvi::data {

// What one product brought in over a period.
struct ProductRevenue
{
    QString productId;
    // The product's current display name, or the name stored on its first sale line when
    // the product is no longer in the catalogue.
    QString name;
    qint64 qtyMilli = 0;
    // Net of the sale discounts.
    qint64 revenue = 0;
    // Net revenue minus the purchase cost of the quantities sold.
    qint64 margin = 0;

    MarginHealth health() const { return marginHealthOf(revenue, margin); }

    bool operator==(const ProductRevenue &other) const = default;
};

} // namespace korvi::data
