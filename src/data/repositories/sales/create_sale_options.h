#pragma once

#include "core/payment/payment_part.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace korvi::data {

// The payment details that the payment screens gather beside the cart. Every value
// is optional; an absent customer falls back on the cart's.
struct CreateSaleOptions
{
    // Cash handed over by the customer; kept on the sale only when it covers the total.
    std::optional<qint64> cashReceived;
    std::optional<QString> customerId;
    std::optional<QString> customerName;
    // What a credit sale receives now.
    std::optional<core::PaymentPart> downPayment;
    // When a credit sale is to be paid.
    std::optional<QDateTime> dueDate;
    // The cheque number or mobile-money reference of a one-method payment.
    std::optional<QString> paymentReference;
    // The parts of a split payment.
    QList<core::PaymentPart> split;
};

} // namespace korvi::data
