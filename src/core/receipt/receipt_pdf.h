#pragma once

#include "core/document/document.h"
#include "core/receipt/receipt_l10n.h"
#include "core/receipt/receipt_line.h"
#include "core/receipt/ticket_style.h"
#include "core/sale/sale_fee.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core::receipt {

// One part of a split payment as printed: its amount and its method's label.
struct ReceiptPayment
{
    qint64 amount = 0;
    QString label;

    bool operator==(const ReceiptPayment &other) const = default;
};

// Everything the sale receipt prints, already read and labelled.
struct ReceiptInputs
{
    // Cash handed over by the customer.
    std::optional<qint64> cashReceived;
    // The sale was cancelled: the heading says so under the receipt's number.
    bool cancelled = false;
    QString cashierName;
    std::optional<QString> customerName;
    // Every discount of the sale together, the loyalty discount included.
    qint64 discount = 0;
    QList<AppliedSaleFee> fees;
    // The shop's receipt footer; the default thanks are printed without one.
    std::optional<QString> footer;
    ReceiptL10n l10n;
    QList<ReceiptLine> lines;
    std::optional<qint64> loyaltyPercentBp;
    // The sum paid so far; given for a credit sale only.
    std::optional<qint64> paidAmount;
    QString paymentLabel;
    // The parts of a split payment; empty otherwise.
    QList<ReceiptPayment> payments;
    qint64 receiptNumber = 0;
    std::optional<QString> reference;
    QString shopName;
    QDateTime soldAt;
    // The line amounts before any discount.
    qint64 subtotal = 0;
    qint64 total = 0;
};

// The loyalty discount the receipt shows: the loyalty rate of the subtotal, rounded
// to the nearest Ariary; 0 without a positive rate or subtotal.
qint64 receiptLoyaltyDiscount(qint64 subtotal, std::optional<qint64> loyaltyPercentBp);

// The 80 mm ticket of a sale, ready to print.
document::Document buildReceiptDocument(const ReceiptInputs &inputs, const TicketStyle &style);

// The PDF of the ticket in the bundled ticket face. Reads no storage.
QByteArray buildReceiptPdf(const ReceiptInputs &inputs);

} // namespace korvi::core::receipt
