#pragma once

#include <QHashFunctions>
#include <QString>

#include <functional>

namespace korvi::core {

// The part of a customer payment put on one credit sale.
struct PaymentAllocation
{
    QString saleId{};
    qint64 amount = 0;

    // "PaymentAllocation(<sale id>, <amount>)"
    QString toString() const;

    bool operator==(const PaymentAllocation &other) const = default;
};

size_t qHash(const PaymentAllocation &allocation, size_t seed = 0) noexcept;

} // namespace korvi::core

template<>
struct std::hash<korvi::core::PaymentAllocation>
{
    size_t operator()(const korvi::core::PaymentAllocation &allocation) const noexcept
    {
        return korvi::core::qHash(allocation);
    }
};
