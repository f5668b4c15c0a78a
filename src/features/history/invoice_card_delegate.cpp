/*
 * Paints each sale of a HistorySalesModel as a rounded invoice card. It also provides, as static
 * functions usable without a view, the title and subtitle strings the card draws. The card fills
 * the top cardHeight pixels of each row, and the gap pixels below it are left unpainted to
 * separate the cards.
 */
#include "features/history/invoice_card_delegate.h"

#include "core/format/ariary.h"
#include "core/invoice/invoice_pdf.h"
#include "features/history/history_figures.h"
#include "features/history/history_painting.h"
#include "features/history/history_sales_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"

#include <QPainter>

namespace korvi::history {

namespace {

constexpr int kCardInset = 16;
constexpr int kCardIcon = 42;
constexpr int kCardTotalWidth = 160;

} // namespace

QString InvoiceCardDelegate::titleFor(qint64 receiptNumber)
{
    return l10n::AppLocalizations::of().invoiceNumberLabel() + u' ' + core::invoice::formatInvoiceNumber(receiptNumber);
}

QString InvoiceCardDelegate::subtitleFor(const QDateTime &soldAt, const std::optional<QString> &customerName)
{
    QString text = shortDateText(soldAt);
    // A missing or empty name leaves the date alone, with no trailing separator.
    if (customerName && !customerName->isEmpty())
        text += QStringLiteral(" · ") + *customerName;
    return text;
}

QSize InvoiceCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The row height includes the gap, so each row is 80 pixels and the card is drawn in its top
    // 72.
    return {option.rect.width(), cardHeight + gap};
}

void InvoiceCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const HistorySalesModel *>(index.model());
    if (!model)
        return;
    const data::Sale &sale = model->saleAt(index.row());
    const QRect card(option.rect.left(), option.rect.top(), option.rect.width(), cardHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Hover turns the 1-pixel border violet rather than filling the card.
    painter->setPen(QPen(option.state & QStyle::State_MouseOver ? ui::colors::brandViolet : ui::colors::line, 1));
    painter->setBrush(ui::colors::white);
    // The half-pixel inset puts the antialiased 1-pixel border on pixel centres, so it is sharp
    // and stays inside the card.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);

    // The 42-pixel icon tile is centred vertically in the card. For a card at top 0, the QRect
    // centre y is (0 + 71) / 2 = 35, so the tile spans 14 to 56.
    const QRect icon(card.left() + kCardInset, card.center().y() - kCardIcon / 2, kCardIcon, kCardIcon);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ui::colors::paleViolet);
    painter->drawRoundedRect(QRectF(icon), 12, 12);
    const QPixmap glyph = ui::AppIcon::pixmap(QByteArray(ui::icons::pdfDocument), 22, ui::colors::brandViolet);
    // The 22-pixel glyph is placed 10 pixels up and to the left of the tile's centre.
    painter->drawPixmap(QRect(icon.center() - QPoint(10, 10), QSize(22, 22)), glyph);

    const int textLeft = icon.right() + 14;
    // The title and subtitle fill the space between the icon and the total column, which is kept
    // kCardInset pixels from the card's right edge.
    const int textWidth = card.right() - kCardInset - kCardTotalWidth - textLeft;
    internal::drawCellText(*painter, QRect(textLeft, card.top() + 13, textWidth, 24), titleFor(sale.receiptNumber),
                           ui::AppText::po(700, 14.5));
    internal::drawCellText(*painter, QRect(textLeft, card.top() + 37, textWidth, 22),
                           subtitleFor(sale.soldAt, sale.customerName), ui::AppText::po(500, 12.5, ui::colors::mutedGrey));
    internal::drawCellText(*painter,
                           QRect(card.right() - kCardInset - kCardTotalWidth, card.top(), kCardTotalWidth, card.height()),
                           core::Ariary::format(sale.total), ui::AppText::po(800, 15), Qt::AlignRight);
    painter->restore();
}

} // namespace korvi::history
