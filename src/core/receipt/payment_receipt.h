#pragma once

#include "core/document/document.h"
#include "core/receipt/ticket_style.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace korvi::core::receipt {

// The labels of the receipt of a debt payment; the defaults are the French texts.
struct PaymentReceiptL10n
{
    QString title = QStringLiteral("REÇU DE VERSEMENT");
    QString customer = QStringLiteral("Client");
    QString amountReceived = QStringLiteral("Montant reçu");
    QString paymentMethod = QStringLiteral("Mode de paiement");
    QString appliedTo = QStringLiteral("Imputé sur");
    QString remainingDebt = QStringLiteral("Reste dû après ce versement");
    QString seller = QStringLiteral("Vendeur");
    QString defaultThanks = QStringLiteral("Merci de votre visite !");
};

// What the receipt of a customer's payment prints.
struct PaymentReceiptInputs
{
    // One text per sale the payment went to, printed one per line in this order.
    QList<QString> allocations;
    qint64 amount = 0;
    QString cashierName;
    QString customerName;
    std::optional<QString> footer;
    PaymentReceiptL10n l10n;
    QString methodLabel;
    QDateTime paidAt;
    // What the customer still owes after this payment.
    qint64 remaining = 0;
    QString shopName;
};

document::Document buildPaymentReceiptDocument(const PaymentReceiptInputs &inputs, const TicketStyle &style);

// The PDF of the payment receipt in the bundled ticket face. Reads no storage.
QByteArray buildPaymentReceiptPdf(const PaymentReceiptInputs &inputs);

// "versement.pdf": the name the payment receipt is shared under.
QString paymentReceiptFileName();

} // namespace korvi::core::receipt
