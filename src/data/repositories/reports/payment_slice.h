#pragma once

#include <QString>

namespace korvi::data {

// The money received by one payment method.
struct PaymentSlice
{
    // The payment method key as stored ("cash", "mvola"...).
    QString method;
    qint64 amount = 0;

    bool operator==(const PaymentSlice &other) const = default;
};

} // namespace korvi::data
