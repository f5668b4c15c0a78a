/*
 * Lays out the receipt of a customer's debt payment as one ticket page. The page holds the shop
 * and title, the customer and the amount received, the method, the sales the payment was applied
 * to, the debt left and the seller, then a footer. buildPaymentReceiptPdf renders it with the
 * standard ticket style.
 */
#include "core/receipt/payment_receipt.h"

#include "core/document/blocks.h"
#include "core/format/ariary.h"

namespace korvi::core::receipt {

namespace doc = korvi::core::document;

doc::Document buildPaymentReceiptDocument(const PaymentReceiptInputs &in, const TicketStyle &style)
{
    const PaymentReceiptL10n &l10n = in.l10n;
    QList<doc::BlockPtr> blocks{
        style.centred(in.shopName, 20),
        TicketStyle::space(3),
        style.centred(l10n.title, 15),
        style.centred(formatTicketDateTime(in.paidAt), 12),
        TicketStyle::rule(),
        style.labelValue(l10n.customer, in.customerName),
        TicketStyle::space(4),
        style.bigRow(l10n.amountReceived, Ariary::format(in.amount)),
        TicketStyle::space(4),
        style.labelValue(l10n.paymentMethod, in.methodLabel),
        TicketStyle::rule(),
        style.left(l10n.appliedTo, 12),
        TicketStyle::space(3),
    };
    // Each allocation gets its own padded line, in list order; with no allocations the "applied
    // to" heading stands with nothing under it.
    for (const QString &allocation : in.allocations)
        blocks << doc::padded(style.left(allocation, 13), 2, 2);
    blocks << TicketStyle::rule() << style.labelAmount(l10n.remainingDebt, Ariary::format(in.remaining))
           << style.labelValue(l10n.seller, in.cashierName) << TicketStyle::rule()
           << style.centred(in.footer.value_or(l10n.defaultThanks), 12);
    return TicketStyle::page(blocks);
}

QByteArray buildPaymentReceiptPdf(const PaymentReceiptInputs &inputs)
{
    return buildPaymentReceiptDocument(inputs, TicketStyle::standard()).toPdf();
}

QString paymentReceiptFileName()
{
    return QStringLiteral("versement.pdf");
}

} // namespace korvi::core::receipt
