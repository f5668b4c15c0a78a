/*
 * Turns a stored sale into receipt inputs, then prints or shares the receipt built from them.
 * receiptInputsFor copies the sale fields, decodes the payment split and the fees, and puts
 * quantities into thousandths. printReceipt lays the inputs out in the standard ticket style and
 * prints them; shareReceipt builds a PDF and shares it. Both work inside runOutputAction, under
 * the file name given by receiptFileName.
 */
#include "core/receipt/stored_receipt.h"

#include "core/document/file_name.h"
#include "core/payment/payment_method.h"
#include "core/payment/payment_part.h"
#include "core/numeric/wide_math.h"

namespace korvi::core::receipt {

ReceiptInputs receiptInputsFor(const StoredReceipt &stored)
{
    ReceiptInputs in;
    // paidAmount is set only for credit sales; other sales leave it as ReceiptInputs sets it.
    if (stored.paymentMethod == payment_method::credit)
        in.paidAmount = stored.paidTotal;
    // Each decoded part of the split becomes one payment, with its amount and its method's label.
    for (const PaymentPart &part : decodePaymentSplit(stored.paymentSplit))
        in.payments.append(ReceiptPayment{part.amount(), paymentMethodLabel(part.method())});
    for (const StoredReceiptItem &item : stored.items) {
        // Quantity in thousandths: qtyMilli when stored, otherwise the whole qty × 1000, taken
        // wide and clamped to 64 bits (qty 3 gives 3000). A missing line discount counts as 0.
        in.lines.append(ReceiptLine{item.productName, item.qtyMilli.value_or(internal::clampToInt64(internal::Wide(item.qty) * 1000)), item.unitPrice,
                                    item.lineTotal, item.lineDiscount.value_or(0)});
    }
    in.cancelled = stored.cancelled;
    in.cashReceived = stored.cashReceived;
    in.cashierName = stored.sellerName.value_or(QStringLiteral("—"));
    in.customerName = stored.customerName;
    in.discount = stored.discount;
    // The total includes the fees: printed without them, the receipt would not add up.
    in.fees = decodeSaleFees(stored.additionalFees);
    in.footer = stored.receiptFooter;
    in.loyaltyPercentBp = stored.loyaltyPercentBp;
    in.paymentLabel = paymentMethodLabel(stored.paymentMethod);
    in.receiptNumber = stored.receiptNumber;
    in.reference = stored.paymentReference;
    in.soldAt = stored.soldAt;
    in.subtotal = stored.subtotal;
    in.total = stored.total;
    // A missing or blank shop name is replaced by ticketShopName's default.
    in.shopName = ticketShopName(stored.shopName);
    return in;
}

QString receiptFileName(qint64 receiptNumber)
{
    return QStringLiteral("recu_") + document::safeFileNamePart(QString::number(receiptNumber))
           + QStringLiteral(".pdf");
}

QString receiptFailedMessage()
{
    return QStringLiteral("Impossible de partager le reçu");
}

document::OutputResult printReceipt(document::DocumentOutput &output, const StoredReceipt &stored)
{
    // The document is built inside the lambda, so a throw from receiptInputsFor (unreadable fees)
    // also goes through runOutputAction.
    return document::runOutputAction("printing a receipt", [&] {
        // TicketStyle::standard() loads the heavy face again on every print.
        const document::Document ticket = buildReceiptDocument(receiptInputsFor(stored), TicketStyle::standard());
        return output.print(ticket, receiptFileName(stored.receiptNumber));
    });
}

document::OutputResult shareReceipt(document::DocumentOutput &output, const StoredReceipt &stored)
{
    return document::runOutputAction("sharing a receipt", [&] {
        // Sharing uses buildReceiptPdf, not the ticket-style document that printing uses.
        return output.share(buildReceiptPdf(receiptInputsFor(stored)), receiptFileName(stored.receiptNumber));
    });
}

} // namespace korvi::core::receipt
