#pragma once

#include "core/sale/sale_fee.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;

namespace korvi::cashier {

// One sold line of the on-screen receipt: "3 × 1 200 Ar" under the name, the stored
// line total at the right.
struct ReceiptItemLine
{
    QString name;
    QString qtyPrice;
    qint64 lineTotal = 0;
};

// One part of a split payment, labelled.
struct ReceiptPaymentPart
{
    QString label;
    qint64 amount = 0;
};

// Everything the on-screen receipt shows, already formatted where it is text.
struct ReceiptViewValues
{
    QList<core::AppliedSaleFee> fees;
    QString shopName;
    // Empty when the shop has none.
    QString shopPhone;
    QString reference;
    QString dateTime;
    QList<ReceiptItemLine> lines;
    qint64 subtotal = 0;
    // Every discount of the sale, the loyalty discount included.
    qint64 discount = 0;
    std::optional<qint64> loyaltyPercentBp;
    qint64 total = 0;
    QString paymentLabel;
    QString sellerName;
    QString footer;
    std::optional<QString> customerName;
    QList<ReceiptPaymentPart> payments;
    // What has been paid, for a credit sale only.
    std::optional<qint64> paidTotal;
};

struct ReceiptViewActions
{
    std::function<void()> share;
    std::function<void()> print;
    std::function<void()> invoice;
};

// The paper ticket of a sale ("receipt-paper") with its rows ("receipt-subtotal",
// "receipt-loyalty", "receipt-discount", "receipt-fee", "receipt-total",
// "receipt-paid", "receipt-remaining", "receipt-part", "receipt-payment",
// "receipt-seller", ...), then "Partager" ("receipt-share"), "Imprimer"
// ("receipt-print") and the invoice link ("receipt-invoice").
class ReceiptView : public QWidget
{
    Q_OBJECT

public:
    ReceiptView(const ReceiptViewValues &values, const ReceiptViewActions &actions, QWidget *parent = nullptr);
};

} // namespace korvi::cashier
