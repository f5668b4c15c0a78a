#pragma once

#include "core/document/document_output.h"
#include "core/receipt/receipt_pdf.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core::receipt {

// One item of a recorded sale, as stored.
struct StoredReceiptItem
{
    QString productName;
    qint64 unitPrice = 0;
    // Whole units, the older column; `qtyMilli` wins when present.
    qint64 qty = 0;
    std::optional<qint64> qtyMilli;
    qint64 lineTotal = 0;
    std::optional<qint64> lineDiscount;
};

// What a receipt is rebuilt from: the recorded sale with its items in stored order,
// and what the screen read beside it (the shop's settings row, the seller, the
// payments of a credit sale).
struct StoredReceipt
{
    qint64 receiptNumber = 0;
    qint64 subtotal = 0;
    qint64 discount = 0;
    qint64 total = 0;
    QString paymentMethod;
    std::optional<QString> paymentReference;
    std::optional<QString> paymentSplit;
    std::optional<QString> customerName;
    QDateTime soldAt;
    std::optional<qint64> cashReceived;
    std::optional<qint64> loyaltyPercentBp;
    std::optional<QString> additionalFees;
    QList<StoredReceiptItem> items;
    // The sale's status is "cancelled".
    bool cancelled = false;

    // The settings row's shop name and footer; both none when the shop has no row.
    std::optional<QString> shopName;
    std::optional<QString> receiptFooter;
    // None when the seller's user row is missing.
    std::optional<QString> sellerName;
    // The sum of the sale's payments that are not deleted; read for credit sales.
    qint64 paidTotal = 0;
};

// The receipt's inputs from a stored sale: French labels, the lines in thousandths,
// the split payment's parts, the paid sum of a credit sale, "—" for a missing seller
// and "Korvi+" for a shop without a name. Throws std::invalid_argument when the stored
// fees do not read: a receipt without them would not add up to its total.
ReceiptInputs receiptInputsFor(const StoredReceipt &stored);

// "recu_42.pdf": the receipt number unpadded.
QString receiptFileName(qint64 receiptNumber);

// The message the calling screen shows when printing or sharing a receipt failed.
QString receiptFailedMessage();

// Builds the receipt and prints it, or hands its PDF to the sharing under
// receiptFileName. Failures are logged and reported as Failed, never thrown.
document::OutputResult printReceipt(document::DocumentOutput &output, const StoredReceipt &stored);
document::OutputResult shareReceipt(document::DocumentOutput &output, const StoredReceipt &stored);

} // namespace korvi::core::receipt
