/*
 * Turns a stored sale into InvoiceInputs and shares the resulting PDF. invoiceInputsFor copies the
 * sale's figures and fills the seller, the client, the lines, the payments and the logo through
 * the helpers here. shareInvoice builds the PDF and hands it to the output inside runOutputAction.
 */
#include "core/invoice/stored_invoice.h"

#include "core/document/file_name.h"
#include "core/payment/payment_method.h"
#include "core/payment/payment_part.h"
#include "core/receipt/ticket_style.h"
#include "core/numeric/wide_math.h"

namespace korvi::core::invoice {

namespace {

// The logo's bytes, or none for a value that is not standard Base64. Line breaks and
// blanks that a copy may have put into the text are ignored.
std::optional<QByteArray> decodedLogo(const std::optional<QString> &base64)
{
    if (!base64)
        return std::nullopt;
    QByteArray text = base64->toLatin1();
    // Removes the spaces, tabs and line breaks that can appear when Base64 text is pasted or
    // wrapped.
    text.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    if (text.isEmpty())
        return std::nullopt;
    // AbortOnBase64DecodingErrors makes any invalid character fail the whole decode instead of
    // being skipped.
    QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // A failed decode, or one that yields no bytes, counts as no logo.
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return std::move(decoded.decoded);
}

InvoiceParty sellerOf(const std::optional<StoredInvoiceSettings> &settings)
{
    // Without a settings row, the seller is just the name ticketShopName gives for no stored name,
    // with no details.
    if (!settings)
        return InvoiceParty{receipt::ticketShopName(std::nullopt), {}, {}, {}, {}};
    return InvoiceParty{receipt::ticketShopName(settings->shopName), settings->shopAddress, settings->shopPhone,
                        settings->shopNif, settings->shopStat};
}

std::optional<InvoiceParty> clientOf(const StoredInvoice &stored)
{
    // A customer row takes precedence over the sale's customer name; a row with an empty name
    // gives no client at all. The row has no STAT, so the client's is always none.
    if (stored.customer) {
        if (stored.customer->name.isEmpty())
            return std::nullopt;
        return InvoiceParty{stored.customer->name, stored.customer->address, stored.customer->phone,
                            stored.customer->nif, std::nullopt};
    }
    // Without a row, a non-empty stored customer name becomes a client with the name only.
    if (!stored.customerName || stored.customerName->isEmpty())
        return std::nullopt;
    return InvoiceParty{*stored.customerName, {}, {}, {}, {}};
}

} // namespace

InvoiceInputs invoiceInputsFor(const StoredInvoice &stored)
{
    InvoiceInputs in;
    in.cancelled = stored.cancelled;
    in.client = clientOf(stored);
    in.date = stored.soldAt;
    in.discount = stored.discount;
    in.fees = decodeSaleFees(stored.additionalFees);
    // Footer, header and logo come only from a settings row; without one they stay none.
    if (stored.settings) {
        in.footer = stored.settings->receiptFooter;
        in.header = stored.settings->invoiceHeader;
        in.logo = decodedLogo(stored.settings->invoiceLogoBase64);
    }
    for (const receipt::StoredReceiptItem &item : stored.items) {
        // Uses the stored thousandths when present, otherwise qty × 1000 with saturation (qty 3
        // gives 3000). A missing line discount counts as 0.
        in.lines.append(InvoiceLine{item.productName,
                                    item.qtyMilli.value_or(internal::saturatedMul(item.qty, 1000)),
                                    item.unitPrice, item.lineTotal, item.lineDiscount.value_or(0)});
    }
    in.loyaltyPercentBp = stored.loyaltyPercentBp;
    in.number = stored.receiptNumber;
    // Only credit sales get a paid sum, so only they can show paid and remaining rows.
    if (stored.paymentMethod == payment_method::credit)
        in.paidAmount = stored.paidTotal;
    in.paymentLabel = paymentMethodLabel(stored.paymentMethod);
    // Each part of the split gets the same method label the settlement line uses.
    for (const PaymentPart &part : decodePaymentSplit(stored.paymentSplit))
        in.payments.append(InvoicePayment{part.amount(), paymentMethodLabel(part.method())});
    in.remarks = stored.invoiceRemarks;
    in.seller = sellerOf(stored.settings);
    in.subtotal = stored.subtotal;
    in.total = stored.total;
    return in;
}

QString invoiceFileName(qint64 receiptNumber)
{
    return QStringLiteral("facture_") + document::safeFileNamePart(formatInvoiceNumber(receiptNumber))
           + QStringLiteral(".pdf");
}

document::OutputResult shareInvoice(document::DocumentOutput &output, const StoredInvoice &stored)
{
    // The inputs and the PDF are built inside the action, so a throw while reading the fees is
    // handled like a failed share.
    return document::runOutputAction("sharing an invoice", [&] {
        return output.share(buildInvoicePdf(invoiceInputsFor(stored)), invoiceFileName(stored.receiptNumber));
    });
}

} // namespace korvi::core::invoice
