/*
 * Builds the blocks of the till tickets, every text in one bold face and in black. TicketStyle
 * holds an optional font family that font() turns into a QFont. Every text block made by centred,
 * left, fitted and the row helpers takes its font from there. The rows join text blocks with a
 * fixed gap using the document library's row, padding and spacer blocks, and page sets them on the
 * receipt roll format. The free helpers format the date, the receipt number and the shop name
 * printed on the tickets.
 */
#include "core/receipt/ticket_style.h"

#include "core/document/blocks.h"
#include "core/document/document_fonts.h"

namespace korvi::core::receipt {

namespace doc = korvi::core::document;

namespace {

// Font sizes in points: 13 for ordinary label/value rows, 16 and 20 for the label and value of
// bigRow; kRowGap separates label from value in every row.
constexpr qreal kLabelValueSize = 13;
constexpr qreal kBigLabelSize = 16;
constexpr qreal kBigValueSize = 20;
constexpr qreal kRowGap = 6;

} // namespace

// Gives back whatever loadDocumentFont returns: the registered family, or none when the file does
// not load.
std::optional<QString> loadBoldPrintTheme(const QString &fontPath)
{
    return doc::loadDocumentFont(fontPath);
}

std::optional<QString> loadBoldPrintTheme()
{
    // The no-argument form uses the path of the ExtraBold document face.
    return loadBoldPrintTheme(doc::documentFontPath(doc::DocumentFace::ExtraBold));
}

TicketStyle TicketStyle::standard()
{
    // The face is loaded on each call; a failed load gives none, which font() meets with the bold
    // sans-serif fallback.
    return TicketStyle(loadBoldPrintTheme());
}

TicketStyle::TicketStyle(std::optional<QString> family)
    : m_family(std::move(family))
{
}

QFont TicketStyle::font(qreal size) const
{
    QFont font;
    if (m_family) {
        // Whatever weight a text would ask for, the ticket face is the extra-bold one.
        font.setFamily(*m_family);
        font.setWeight(QFont::ExtraBold);
    } else {
        // The system's usual stand-in for Helvetica, whatever the interface's own font.
        font.setFamily(QStringLiteral("Helvetica"));
        // The style hint lets font matching pick a sans-serif face when the named family is not
        // installed.
        font.setStyleHint(QFont::SansSerif);
        font.setWeight(QFont::Bold);
    }
    // The point size applies in both branches.
    font.setPointSizeF(size);
    return font;
}

doc::BlockPtr TicketStyle::textBlock(const QString &text, qreal size, Qt::Alignment alignment) const
{
    // The last TextStyle field is false here and true in fitted; it is the only difference between
    // the two builders.
    return doc::text(text, doc::TextStyle{font(size), Qt::black, alignment, false});
}

doc::BlockPtr TicketStyle::centred(const QString &text, qreal size) const
{
    return textBlock(text, size, Qt::AlignHCenter);
}

doc::BlockPtr TicketStyle::left(const QString &text, qreal size) const
{
    return textBlock(text, size, Qt::AlignLeft);
}

doc::BlockPtr TicketStyle::fitted(const QString &text, qreal size, Qt::Alignment alignment) const
{
    return doc::text(text, doc::TextStyle{font(size), Qt::black, alignment, true});
}

doc::BlockPtr TicketStyle::halves(doc::BlockPtr label, doc::BlockPtr value) const
{
    // Weights 1, 0, 1: the gap keeps its fixed width and the label and value split what is left
    // equally.
    return doc::padded(
        doc::row({{std::move(label), 1}, {doc::hspace(kRowGap), 0}, {std::move(value), 1}}, doc::RowAlign::Top), 2.5,
        2.5);
}

doc::BlockPtr TicketStyle::labelValue(const QString &label, const QString &value) const
{
    return halves(textBlock(label, kLabelValueSize, Qt::AlignLeft), textBlock(value, kLabelValueSize, Qt::AlignRight));
}

doc::BlockPtr TicketStyle::labelAmount(const QString &label, const QString &amount) const
{
    // This differs from labelValue only in the value being fitted, so an amount stays on one line.
    return halves(textBlock(label, kLabelValueSize, Qt::AlignLeft), fitted(amount, kLabelValueSize, Qt::AlignRight));
}

doc::BlockPtr TicketStyle::bigRow(const QString &label, const QString &value) const
{
    // The label has weight 0 and keeps its natural width, while the value has weight 1 and takes
    // the rest. Bottom alignment lines up the 16 pt label with the 20 pt value.
    return doc::row({{textBlock(label, kBigLabelSize, Qt::AlignLeft), 0},
                     {doc::hspace(kRowGap), 0},
                     {fitted(value, kBigValueSize, Qt::AlignRight), 1}},
                    doc::RowAlign::Bottom);
}

doc::BlockPtr TicketStyle::reportLine(const QString &label, const QString &value, bool emphasised) const
{
    // An emphasised line uses 16 pt with 4 pt of padding; a plain one uses 13 pt with 3 pt.
    const qreal size = emphasised ? kBigLabelSize : kLabelValueSize;
    const qreal padding = emphasised ? 4 : 3;
    // The weights are the reverse of bigRow: here the label takes the spare width and the value
    // keeps its own.
    return doc::padded(doc::row({{textBlock(label, size, Qt::AlignLeft), 1},
                                 {doc::hspace(kRowGap), 0},
                                 {fitted(value, size, Qt::AlignRight), 0}},
                                doc::RowAlign::Top),
                       padding, padding);
}

doc::BlockPtr TicketStyle::rule()
{
    return doc::padded(doc::rule(1), 7, 7);
}

doc::BlockPtr TicketStyle::space(qreal height)
{
    return doc::vspace(height);
}

doc::Document TicketStyle::page(QList<doc::BlockPtr> blocks)
{
    return doc::Document(doc::PageFormat::receiptRoll(), std::move(blocks));
}

QString formatTicketDateTime(const QDateTime &moment)
{
    // The moment is converted to local time before formatting, so a UTC moment prints at local
    // clock time.
    return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString formatReceiptNumber(qint64 number)
{
    const QString digits = QString::number(number);
    // rightJustified pads but never truncates: 42 gives "#00042", 1234567 gives "#1234567".
    return QLatin1Char('#') + digits.rightJustified(5, QLatin1Char('0'));
}

QString ticketShopName(const std::optional<QString> &settingsShopName)
{
    // A name of only spaces counts as blank; a name that is not blank is returned untrimmed.
    if (!settingsShopName || settingsShopName->trimmed().isEmpty())
        return QStringLiteral("Korvi+");
    return *settingsShopName;
}

} // namespace korvi::core::receipt
