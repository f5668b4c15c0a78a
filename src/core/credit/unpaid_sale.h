#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core {

// A credit sale of a customer with what has been paid on it so far.
struct UnpaidSale
{
    QString saleId{};
    qint64 receiptNumber = 0;
    qint64 total = 0;
    // Sum of the payment rows recorded for the sale, down payment included.
    qint64 paid = 0;
    QDateTime soldAt{};
    // The agreed payment date, when one was given.
    std::optional<QDateTime> dueDate{};

    // What is still owed; negative when the sale was overpaid. Clamped to the 64-bit
    // range: stored totals and payments may be absurd, never wrapped.
    qint64 remaining() const;
    // The sale still owes something.
    bool isOpen() const { return remaining() > 0; }

    bool operator==(const UnpaidSale &other) const = default;
};

// What the customer still owes over these sales; an overpaid sale counts 0, never less.
qint64 debtTotal(const QList<UnpaidSale> &sales);

} // namespace korvi::core
