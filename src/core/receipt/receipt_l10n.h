/*
 * French default labels of the sale receipt, each replaceable on its own; buildReceiptDocument
 * reads them while laying out the ticket.
 */
#pragma once

#include <QString>

namespace korvi::core::receipt {

// The labels of the sale receipt; the defaults are the French texts the till and the
// history print.
struct ReceiptL10n
{
    QString title = QStringLiteral("Reçu");
    QString itemColumn = QStringLiteral("Article");
    QString quantityColumn = QStringLiteral("Qté");
    QString amountColumn = QStringLiteral("Total");
    QString subtotal = QStringLiteral("Sous-total");
    QString discount = QStringLiteral("Remise");
    QString total = QStringLiteral("TOTAL");
    QString paymentMethod = QStringLiteral("Mode de paiement");
    QString seller = QStringLiteral("Vendeur");
    QString defaultThanks = QStringLiteral("Merci de votre visite !");
    // Printed, with the customer line, only when the sale has a non-empty customer name.
    QString invoiceHeading = QStringLiteral("FACTURE");
    QString customer = QStringLiteral("Client");
    // The paid and remaining rows print only when a paid amount below the total is given.
    QString paid = QStringLiteral("PAYÉ");
    QString remaining = QStringLiteral("RESTE À PAYER");
    // Labels the cash handed over, which is printed with the change only when it covers the total.
    QString cashReceived = QStringLiteral("Reçu");
    QString change = QStringLiteral("Rendu");
    QString loyaltyDiscount = QStringLiteral("Remise fidélité");
    QString cancelled = QStringLiteral("ANNULÉE");
};

} // namespace korvi::core::receipt
