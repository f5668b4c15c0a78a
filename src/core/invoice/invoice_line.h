#pragma once

#include <QString>

namespace korvi::core::invoice {

// One sold line as the invoice lists it.
struct InvoiceLine
{
    QString name;
    qint64 qtyMilli = 0;
    qint64 unitPrice = 0;
    // The amount of the line before its own discount.
    qint64 lineTotal = 0;
    qint64 lineDiscount = 0;

    bool operator==(const InvoiceLine &other) const = default;
};

} // namespace korvi::core::invoice
