/*
 * Holds the fixed texts printed on an invoice, one string per label, each with its default in its
 * member initializer, so a default-constructed InvoiceL10n carries the full French set. A field
 * can be set on one instance without touching any other.
 */
#pragma once

#include <QString>

namespace korvi::core::invoice {

// The labels of the invoice; the defaults are the French texts it always prints.
struct InvoiceL10n
{
    QString title = QStringLiteral("FACTURE");
    // Feminine to agree with "facture", like "Arrêtée" in amountInWords.
    QString cancelled = QStringLiteral("ANNULÉE");
    QString numberLabel = QStringLiteral("Facture N°");
    QString dateLabel = QStringLiteral("Date");
    QString billedTo = QStringLiteral("Facturé à");
    QString designationColumn = QStringLiteral("Désignation");
    QString quantityColumn = QStringLiteral("Qté");
    QString unitPriceColumn = QStringLiteral("Prix unitaire");
    QString amountColumn = QStringLiteral("Montant");
    QString taxNumberLabel = QStringLiteral("NIF");
    QString statisticalNumberLabel = QStringLiteral("STAT");
    QString subtotal = QStringLiteral("Sous-total");
    QString discount = QStringLiteral("Remise");
    QString loyaltyDiscount = QStringLiteral("Remise fidélité");
    QString total = QStringLiteral("TOTAL");
    QString settlement = QStringLiteral("Règlement");
    QString paid = QStringLiteral("PAYÉ");
    QString remaining = QStringLiteral("RESTE À PAYER");
    QString thanks = QStringLiteral("Merci de votre confiance.");
    QString amountInWords = QStringLiteral("Arrêtée la présente facture à la somme de");
    QString remarks = QStringLiteral("Remarques");
};

} // namespace korvi::core::invoice
