/*
 * Lays out the A4 invoice as one column of document blocks: a top row with the logo, the seller
 * and the heading, the optional header text, the billed-to party, a four-column table of lines,
 * the totals and the closing notes. Each helper turns the InvoiceInputs and a DocumentTheme into
 * blocks, and buildInvoiceDocument stacks them in that order. The table heading is built once and
 * reused as the page header from page two on. buildInvoicePdf loads the bundled theme, falls back
 * to the default faces, and renders the whole document to PDF bytes.
 */
#include "core/invoice/invoice_pdf.h"

#include "core/document/blocks.h"
#include "core/export/lined_table.h"
#include "core/export/one_line_text_block.h"
#include "core/format/ariary.h"
#include "core/format/percent_format.h"
#include "core/format/quantity_format.h"
#include "core/invoice/amount_in_words.h"
#include "core/invoice/logo_block.h"
#include "core/receipt/receipt_pdf.h"
#include "core/numeric/wide_math.h"

#include <QImage>

namespace korvi::core::invoice {

namespace doc = korvi::core::document;
using exporting::DocumentTheme;

namespace {

// Applied on all four sides of every table cell, heading and lines alike.
constexpr qreal kCellPadding = 4;
constexpr qreal kTableSize = 10;

// False both for a missing detail and for an empty one, so neither prints a line.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The name, then each detail the party has: address, telephone, NIF, STAT.
doc::BlockPtr partyBlock(const InvoiceParty &party, bool large, const InvoiceL10n &l10n, const DocumentTheme &theme)
{
    // The name is always the first line, even when it is empty; 18 pt for the seller, 12 pt for
    // the client.
    QList<doc::BlockPtr> lines{theme.text(party.name, large ? 18 : 12, true)};
    if (hasText(party.address))
        lines << theme.text(*party.address, 10, false);
    if (hasText(party.phone))
        lines << theme.text(*party.phone, 10, false);
    if (hasText(party.nif))
        lines << theme.text(l10n.taxNumberLabel + QStringLiteral(" : ") + *party.nif, 10, false);
    if (hasText(party.stat))
        lines << theme.text(l10n.statisticalNumberLabel + QStringLiteral(" : ") + *party.stat, 10, false);
    return doc::column(lines);
}

// The logo, when its bytes are a readable image; none otherwise, so that a broken
// logo never stops the shop from invoicing.
doc::BlockPtr logoBlock(const std::optional<QByteArray> &logo)
{
    // Empty bytes count as no logo; QImage::fromData yields a null image for anything it cannot
    // read.
    if (!logo || logo->isEmpty())
        return nullptr;
    const QImage image = QImage::fromData(*logo);
    if (image.isNull())
        return nullptr;
    return std::make_shared<LogoBlock>(image, QSizeF(54, 54));
}

// The left column takes all the flexible width (weight 1), and the heading column keeps its
// natural width at the right edge, 12 pt apart.
doc::BlockPtr topRow(const InvoiceInputs &in, const DocumentTheme &theme)
{
    QList<doc::BlockPtr> left;
    if (doc::BlockPtr logo = logoBlock(in.logo))
        left << logo << doc::vspace(10);
    left << partyBlock(in.seller, true, in.l10n, theme);
    QList<doc::BlockPtr> heading{theme.text(in.l10n.title, 24, true, Qt::black, Qt::AlignRight)};
    // The cancelled notice sits between the title and the number.
    if (in.cancelled)
        heading << theme.text(in.l10n.cancelled, 16, true, Qt::black, Qt::AlignRight);
    // The number is zero-padded, 42 giving "0042"; the date is converted to local time before
    // being printed as dd/MM/yyyy.
    heading << theme.text(in.l10n.numberLabel + u' ' + formatInvoiceNumber(in.number), 11, true, Qt::black,
                          Qt::AlignRight)
            << theme.text(in.l10n.dateLabel + QStringLiteral(" : ")
                              + in.date.toLocalTime().toString(QStringLiteral("dd/MM/yyyy")),
                          10, false, Qt::black, Qt::AlignRight);
    const doc::BlockPtr right = doc::column(heading);
    return doc::row({{doc::column(left), 1}, {doc::hspace(12), 0}, {right, 0}}, doc::RowAlign::Top);
}

// Four cells sharing the width 6 : 1 : 3 : 3, with a line under them.
doc::BlockPtr tableRow(const QStringList &cells, bool bold, qreal lineWidth, const QColor &lineColor,
                       const DocumentTheme &theme)
{
    // Weights out of 13: the designation gets 6/13 of the width, the quantity 1/13, and the price
    // and amount 3/13 each. cells.value(i) gives an empty cell for a missing entry.
    static const QList<qreal> flex{6, 1, 3, 3};
    QList<doc::RowItem> items;
    for (qsizetype i = 0; i < flex.size(); ++i) {
        // The first column, the text, is left-aligned; the three number columns are right-aligned.
        const Qt::Alignment alignment = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
        items.append(doc::RowItem{doc::padded(theme.text(cells.value(i), kTableSize, bold, Qt::black, alignment),
                                              QMarginsF(kCellPadding, kCellPadding, kCellPadding, kCellPadding)),
                                  flex.at(i)});
    }
    return doc::column({doc::row(items, doc::RowAlign::Center), doc::rule(lineWidth, lineColor)});
}

doc::BlockPtr headingRow(const InvoiceL10n &l10n, const DocumentTheme &theme)
{
    // The heading is bold with a 1 pt black line under it; line rows use 0.3 pt grey.
    return tableRow({l10n.designationColumn, l10n.quantityColumn, l10n.unitPriceColumn, l10n.amountColumn}, true, 1,
                    Qt::black, theme);
}

doc::BlockPtr lineRow(const InvoiceLine &line, const InvoiceL10n &l10n, const DocumentTheme &theme)
{
    QString name = line.name;
    // A line discount of at least 1 is shown on a second line of the name cell. The amount column
    // shows the total after it: lineTotal 10000 with discount 1500 prints 8500, and the
    // subtraction saturates instead of overflowing.
    if (line.lineDiscount >= 1)
        name += u'\n' + l10n.discount + QStringLiteral(": - ") + Ariary::format(line.lineDiscount);
    return tableRow({name, formatQty(line.qtyMilli), Ariary::format(line.unitPrice),
                     Ariary::format(internal::saturatedSub(line.lineTotal, line.lineDiscount))},
                    false, 0.3, exporting::tableLineGrey(), theme);
}

// A label and its amount at the right edge of the page, in boxes 160 and 120 wide.
doc::BlockPtr totalRow(const QString &label, const QString &value, bool large, const DocumentTheme &theme)
{
    // The zero-width flexible spacer takes all the spare width, so the 160 and 120 boxes end at
    // the right edge. A large row is the grand total or the remaining sum: bold label at 13 pt,
    // value at 14 pt.
    return doc::row({{doc::hspace(0), 1},
                     {exporting::fixedWidth(theme.text(label, large ? 13 : 10, large), 160), 0},
                     {exporting::fixedWidth(theme.text(value, large ? 14 : 10, true, Qt::black, Qt::AlignRight), 120),
                      0}},
                    doc::RowAlign::Center);
}

QString minus(qint64 amount)
{
    return QStringLiteral("- ") + Ariary::format(amount);
}

QList<doc::BlockPtr> totalsBlocks(const InvoiceInputs &in, const DocumentTheme &theme)
{
    const InvoiceL10n &l10n = in.l10n;
    // in.discount already includes the loyalty discount, so only what is left over prints as the
    // other discount. Discount 5000 with loyalty 3000 prints 3000 and 2000; when loyalty exceeds
    // the discount, the other discount floors at 0 and is left out.
    const qint64 loyalty = receipt::receiptLoyaltyDiscount(in.subtotal, in.loyaltyPercentBp);
    const qint64 otherDiscount = qMax<qint64>(internal::saturatedSub(in.discount, loyalty), 0);
    QList<doc::BlockPtr> blocks{totalRow(l10n.subtotal, Ariary::format(in.subtotal), false, theme)};
    if (loyalty > 0) {
        blocks << totalRow(l10n.loyaltyDiscount + QStringLiteral(" (") + formatPercentBp(in.loyaltyPercentBp)
                               + QStringLiteral(" %)"),
                           minus(loyalty), false, theme);
    }
    if (otherDiscount > 0)
        blocks << totalRow(l10n.discount, minus(otherDiscount), false, theme);
    for (const AppliedSaleFee &fee : in.fees) {
        QString label = fee.label();
        // The percentage is added only for fees that have one; fixed fees show just their label.
        if (fee.percentBp())
            label += QStringLiteral(" (") + feePercentText(*fee.percentBp()) + QStringLiteral(" %)");
        blocks << totalRow(label, QStringLiteral("+ ") + Ariary::format(fee.amount()), false, theme);
    }
    // The grand total is printed in figures, then in words.
    blocks << doc::vspace(4) << totalRow(l10n.total, Ariary::format(in.total), true, theme) << doc::vspace(5)
           << theme.text(l10n.amountInWords + QStringLiteral(" : ") + ariaryInWords(in.total) + u'.', 9, true);
    // Paid and remaining rows appear only when a paid sum is given and falls short of the total. A
    // credit sale paid in full shows neither.
    if (in.paidAmount && *in.paidAmount < in.total) {
        blocks << doc::vspace(4) << totalRow(l10n.paid, Ariary::format(*in.paidAmount), false, theme)
               << totalRow(l10n.remaining, Ariary::format(internal::saturatedSub(in.total, *in.paidAmount)), true, theme);
    }
    return blocks;
}

QList<doc::BlockPtr> closingBlocks(const InvoiceInputs &in, const DocumentTheme &theme)
{
    const InvoiceL10n &l10n = in.l10n;
    QList<doc::BlockPtr> blocks{doc::vspace(18),
                                theme.text(l10n.settlement + QStringLiteral(" : ") + in.paymentLabel, 10, true)};
    // Each part of a split payment is indented by two spaces under the settlement line.
    for (const InvoicePayment &part : in.payments)
        blocks << theme.text(QStringLiteral("  ") + part.label + QStringLiteral(" : ") + Ariary::format(part.amount), 10,
                             false);
    blocks << doc::vspace(28);
    if (hasText(in.remarks))
        blocks << theme.text(l10n.remarks, 10, true) << theme.text(*in.remarks, 10, false) << doc::vspace(12);
    if (hasText(in.footer))
        blocks << theme.text(*in.footer, 9, false, exporting::documentGrey());
    // The thanks line always closes the invoice, with or without remarks or a footer.
    blocks << theme.text(l10n.thanks, 10, false);
    return blocks;
}

} // namespace

// None when the bundled fonts fail to load; the caller then uses the fallback theme.
std::optional<DocumentTheme> loadInvoiceTheme()
{
    return DocumentTheme::loadBundled();
}

QString formatInvoiceNumber(qint64 number)
{
    // Pads to four digits but never truncates: 12345 stays "12345".
    return QString::number(number).rightJustified(4, u'0');
}

doc::Document buildInvoiceDocument(const InvoiceInputs &in, const DocumentTheme &theme)
{
    const InvoiceL10n &l10n = in.l10n;
    QList<doc::BlockPtr> blocks{topRow(in, theme)};
    if (hasText(in.header))
        blocks << doc::vspace(8) << theme.text(*in.header, 11, true);
    blocks << doc::vspace(22);
    // The billed-to label and block appear only when the sale names a client.
    if (in.client) {
        blocks << theme.text(l10n.billedTo, 9, true, exporting::documentGrey()) << doc::vspace(3)
               << partyBlock(*in.client, false, l10n, theme) << doc::vspace(18);
    }
    // This same block goes into the body once and into every later page's header.
    const doc::BlockPtr heading = headingRow(l10n, theme);
    blocks << heading;
    for (const InvoiceLine &line : in.lines)
        blocks << lineRow(line, l10n, theme);
    blocks << doc::vspace(12) << totalsBlocks(in, theme) << closingBlocks(in, theme);

    doc::Document document(doc::PageFormat::a4Portrait(36), blocks);
    const doc::BlockPtr pageHeader = doc::column({heading, doc::vspace(8)});
    // Page 1 gets no header because the body already shows the heading there. Later pages repeat
    // it with 8 pt below; the callback's second argument is unused.
    document.setHeader([pageHeader](int page, int) { return page > 1 ? pageHeader : nullptr; });
    document.setFooter(theme.pageNumberFooter(exporting::documentGrey()));
    return document;
}

QByteArray buildInvoicePdf(const InvoiceInputs &inputs)
{
    // The invoice still prints, in the default faces, when the theme cannot be loaded.
    return buildInvoiceDocument(inputs, loadInvoiceTheme().value_or(DocumentTheme::fallback())).toPdf();
}

} // namespace korvi::core::invoice
