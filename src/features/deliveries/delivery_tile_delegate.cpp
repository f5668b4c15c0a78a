/*
 * Paints each delivery row as a rounded white card and tells the view its height, reading the
 * display, subtitle and details roles of DeliveryListModel. The bottom `gap` pixels of every item
 * stay unpainted, which spaces the cards apart. sizeHint and paint both test whether the details
 * are empty. That test picks a 70 or 88 pixel card and a split of the text column into two or
 * three equal lines.
 */
#include "features/deliveries/delivery_tile_delegate.h"

#include "features/deliveries/delivery_icons.h"
#include "features/deliveries/delivery_list_model.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QPainter>
#include <QPainterPath>

namespace korvi::deliveries {

namespace {

// Side of the violet square behind the van, centred on the card's height.
constexpr int tileSide = 44;

// One text line, left-aligned and vertically centred, elided at the right so it never runs past
// the box.
void drawLine(QPainter *painter, const QRect &box, const ui::TextStyle &style, const QString &text)
{
    painter->setFont(style.font);
    painter->setPen(style.color);
    painter->drawText(box, int(Qt::AlignLeft | Qt::AlignVCenter),
                      QFontMetrics(style.font).elidedText(text, Qt::ElideRight, box.width()));
}

} // namespace

void DeliveryTileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // save/restore keeps the font, pen and antialiasing set here from leaking into the next item
    // the view paints.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card leaves out the bottom gap; the half-pixel inset puts the 1 px border on pixel
    // centres so it draws sharp.
    const QRectF card = QRectF(option.rect.adjusted(0, 0, 0, -gap)).adjusted(0.5, 0.5, -0.5, -0.5);
    // Hover tinting applies only to an enabled item.
    const bool hovered = option.state & QStyle::State_MouseOver && option.state & QStyle::State_Enabled;
    QPainterPath outline;
    outline.addRoundedRect(card, 14, 14);
    painter->fillPath(outline, hovered ? ui::colors::pageBackground : ui::colors::white);
    painter->setPen(QPen(ui::colors::line, 1));
    painter->drawPath(outline);

    // Content box: 14 px of padding at the sides, 12 px at the top and bottom.
    const QRect inner = card.toRect().adjusted(14, 12, -14, -12);
    // The tile is centred on the whole card, not on the padded box.
    const QRect tile(inner.left(), card.toRect().center().y() - tileSide / 2, tileSide, tileSide);
    QPainterPath tilePath;
    tilePath.addRoundedRect(QRectF(tile), 12, 12);
    painter->fillPath(tilePath, ui::colors::paleViolet);
    // Icons are rasterised at the device's pixel ratio so they stay sharp on high-density screens;
    // 1.0 when the painter has no device.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Shifting by 12 px, half the 24 px icon, centres it on the tile.
    painter->drawPixmap(tile.center() - QPoint(12, 12),
                        ui::AppIcon::pixmap(QByteArray(icons::van), 24, ui::colors::brandViolet, ratio));
    const QRect chevron(inner.right() - 20, card.toRect().center().y() - 10, 20, 20);
    painter->drawPixmap(chevron.topLeft(),
                        ui::AppIcon::pixmap(QByteArray(ui::icons::chevronRight), 20, ui::colors::faintGrey, ratio));

    const QString details = index.data(DeliveryListModel::DetailsRole).toString();
    // The text column runs from 14 px right of the tile to 12 px left of the chevron, over the
    // full padded height.
    const QRect texts(tile.right() + 14, inner.top(), chevron.left() - 12 - (tile.right() + 14), inner.height());
    // Integer division: any leftover pixels stay unused below the last line.
    const int lineHeight = texts.height() / (details.isEmpty() ? 2 : 3);
    drawLine(painter, QRect(texts.left(), texts.top(), texts.width(), lineHeight), ui::AppText::po(700, 15),
             index.data(Qt::DisplayRole).toString());
    drawLine(painter, QRect(texts.left(), texts.top() + lineHeight, texts.width(), lineHeight),
             ui::AppText::po(500, 13, ui::colors::mutedGrey),
             index.data(DeliveryListModel::SubtitleRole).toString());
    if (!details.isEmpty())
        drawLine(painter, QRect(texts.left(), texts.top() + 2 * lineHeight, texts.width(), lineHeight),
                 ui::AppText::po(500, 13, ui::colors::bodyGrey), details.simplified());
    painter->restore();
}

QSize DeliveryTileDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // This must agree with paint's emptiness test, or three lines would be squeezed into the
    // shorter card.
    const bool withDetails = !index.data(DeliveryListModel::DetailsRole).toString().isEmpty();
    // Full view width; 70 + 10 = 80 px without details, 88 + 10 = 98 px with them.
    return {option.rect.width(), (withDetails ? 88 : 70) + gap};
}

} // namespace korvi::deliveries
