/*
 * Lays out the 80 mm sale ticket from ReceiptInputs: heading, optional cancelled and invoice
 * lines, a three-column table of sold lines, then subtotal, discounts, fees, total, credit
 * balance, payments, change and footer. The combined discount is split into a loyalty part,
 * recomputed from the subtotal and rate, and the rest. Subtractions are done in a wider type and
 * clamped to qint64, so absurd amounts saturate instead of wrapping.
 */
#include "core/receipt/receipt_pdf.h"

#include "core/document/blocks.h"
#include "core/format/ariary.h"
#include "core/format/percent_format.h"
#include "core/format/quantity_format.h"
#include "core/sale/line_total.h"
#include "core/numeric/wide_math.h"

namespace korvi::core::receipt {

namespace doc = korvi::core::document;

namespace {

// Point sizes of the shop name, the cancelled and invoice headings, the sold lines and the small
// print.
constexpr qreal kShopSize = 20;
constexpr qreal kKindSize = 15;
constexpr qreal kLineSize = 14;
constexpr qreal kSmallSize = 12;

// a − b without wrapping around on absurd amounts.
qint64 difference(qint64 a, qint64 b)
{
    // Example: INT64_MIN minus 1 is computed in Wide and clamped back into qint64 rather than
    // wrapping round to INT64_MAX.
    return internal::clampToInt64(internal::Wide(a) - b);
}

// "Article / Qté / Total" over the sold lines; the columns share the width 5 : 1 : 3.
doc::BlockPtr columnHeadings(const ReceiptL10n &l10n, const TicketStyle &style)
{
    // The weights 5, 1 and 3 match those in soldLine, so each heading sits over its column.
    return doc::row({{style.fitted(l10n.itemColumn, kSmallSize, Qt::AlignLeft), 5},
                     {style.fitted(l10n.quantityColumn, kSmallSize, Qt::AlignHCenter), 1},
                     {style.fitted(l10n.amountColumn, kSmallSize, Qt::AlignRight), 3}},
                    doc::RowAlign::Center);
}

doc::BlockPtr soldLine(const ReceiptLine &line, const ReceiptL10n &l10n, const TicketStyle &style)
{
    // The left cell stacks the name, the unit price and, only when positive, the line's own
    // discount.
    QList<doc::BlockPtr> described{style.left(line.name, kLineSize),
                                   style.fitted(Ariary::format(line.unitPrice), kSmallSize, Qt::AlignLeft)};
    if (line.lineDiscount > 0) {
        described.append(style.fitted(l10n.discount + QStringLiteral(": - ") + Ariary::format(line.lineDiscount),
                                      kSmallSize, Qt::AlignLeft));
    }
    // The right column shows the line net of its own discount: a lineTotal of 12 000 with a
    // discount of 2 000 prints 10 000.
    const QString net = Ariary::format(difference(line.lineTotal, line.lineDiscount));
    return doc::padded(doc::row({{doc::column(described), 5},
                                 {style.fitted(formatQty(line.qtyMilli), kLineSize, Qt::AlignHCenter), 1},
                                 {style.fitted(net, kLineSize, Qt::AlignRight), 3}},
                                doc::RowAlign::Top),
                       3, 3);
}

QString minus(qint64 amount)
{
    return QStringLiteral("- ") + Ariary::format(amount);
}

} // namespace

qint64 receiptLoyaltyDiscount(qint64 subtotal, std::optional<qint64> loyaltyPercentBp)
{
    if (!loyaltyPercentBp || *loyaltyPercentBp < 1 || subtotal <= 0)
        return 0;
    return applyRateBp(subtotal, *loyaltyPercentBp);
}

doc::Document buildReceiptDocument(const ReceiptInputs &in, const TicketStyle &style)
{
    const ReceiptL10n &l10n = in.l10n;
    const qint64 loyalty = receiptLoyaltyDiscount(in.subtotal, in.loyaltyPercentBp);
    // The remaining discount is the given total minus the recomputed loyalty part, floored at 0
    // when loyalty exceeds it. Example: a discount of 3 000 with loyalty of 1 000 prints a
    // discount row of 2 000.
    const qint64 otherDiscount = qMax<qint64>(difference(in.discount, loyalty), 0);

    QList<doc::BlockPtr> blocks{
        style.centred(in.shopName, kShopSize),
        TicketStyle::space(3),
        style.centred(l10n.title + QLatin1Char(' ') + formatReceiptNumber(in.receiptNumber), kSmallSize),
        style.centred(formatTicketDateTime(in.soldAt), kSmallSize),
    };
    if (in.cancelled)
        blocks << TicketStyle::space(3) << style.centred(l10n.cancelled, kKindSize);
    // An empty customer name counts as none, so no invoice heading is printed for it.
    if (in.customerName && !in.customerName->isEmpty()) {
        blocks << TicketStyle::space(5) << style.centred(l10n.invoiceHeading, kKindSize)
               << style.centred(l10n.customer + QStringLiteral(" : ") + *in.customerName, kSmallSize);
    }
    blocks << TicketStyle::rule() << columnHeadings(l10n, style) << TicketStyle::space(4);
    for (const ReceiptLine &line : in.lines)
        blocks << soldLine(line, l10n, style);
    blocks << TicketStyle::rule() << style.labelAmount(l10n.subtotal, Ariary::format(in.subtotal));
    if (loyalty > 0) {
        blocks << style.labelAmount(l10n.loyaltyDiscount + QStringLiteral(" (") + formatPercentBp(in.loyaltyPercentBp)
                                        + QStringLiteral(" %)"),
                                    minus(loyalty));
    }
    if (otherDiscount > 0)
        blocks << style.labelAmount(l10n.discount, minus(otherDiscount));
    for (const AppliedSaleFee &fee : in.fees) {
        QString label = fee.label();
        // Only a fee with a percentage rate shows that rate in brackets after its label.
        if (fee.percentBp())
            label += QStringLiteral(" (") + feePercentText(*fee.percentBp()) + QStringLiteral(" %)");
        blocks << style.labelAmount(label, QStringLiteral("+ ") + Ariary::format(fee.amount()));
    }
    blocks << TicketStyle::space(4) << style.bigRow(l10n.total, Ariary::format(in.total));
    // A paid amount at or above the total prints neither row. Example: a total of 50 000 with 20
    // 000 paid shows 30 000 remaining.
    if (in.paidAmount && *in.paidAmount < in.total) {
        blocks << TicketStyle::space(4) << style.labelAmount(l10n.paid, Ariary::format(*in.paidAmount))
               << style.bigRow(l10n.remaining, Ariary::format(difference(in.total, *in.paidAmount)));
    }
    blocks << TicketStyle::space(8);
    // Split payments replace the single payment-method row, and each part prints with its own
    // amount.
    if (!in.payments.isEmpty()) {
        for (const ReceiptPayment &part : in.payments)
            blocks << style.labelAmount(part.label, Ariary::format(part.amount));
    } else {
        blocks << style.labelValue(l10n.paymentMethod, in.paymentLabel);
    }
    // Cash received and change appear only when the cash covers the total: 10 000 handed over for
    // 8 500 gives 1 500 change.
    if (in.cashReceived && *in.cashReceived >= in.total) {
        blocks << style.labelAmount(l10n.cashReceived, Ariary::format(*in.cashReceived))
               << style.labelAmount(l10n.change, Ariary::format(difference(*in.cashReceived, in.total)));
    }
    if (in.reference && !in.reference->isEmpty())
        blocks << style.labelValue(QStringLiteral("Réf."), *in.reference);
    blocks << style.labelValue(l10n.seller, in.cashierName) << TicketStyle::rule()
           << style.centred(in.footer.value_or(l10n.defaultThanks), kSmallSize);
    return TicketStyle::page(blocks);
}

QByteArray buildReceiptPdf(const ReceiptInputs &inputs)
{
    return buildReceiptDocument(inputs, TicketStyle::standard()).toPdf();
}

} // namespace korvi::core::receipt
