#pragma once

#include <QString>

namespace korvi::core::receipt {

// One sold line as the receipt prints it.
struct ReceiptLine
{
    QString name;
    qint64 qtyMilli = 0;
    qint64 unitPrice = 0;
    // The amount of the line before its own discount.
    qint64 lineTotal = 0;
    qint64 lineDiscount = 0;

    bool operator==(const ReceiptLine &other) const = default;
};

} // namespace korvi::core::receipt
