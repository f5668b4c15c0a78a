/*
 * Item delegate that paints each product tile of the grid from the model's roles: a white rounded
 * card raised 2 pixels under the mouse, with a violet border when hovered or chosen, the photo or
 * emoji thumbnail, a coloured stock pill over its corner, the name on at most two lines and the
 * price along the bottom. Photos come through a cache sized to the largest tile, and every cell
 * takes the same size whatever the index.
 */
#include "features/cashier/till/product_card.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/product_thumb.h"
#include "data/photo/photo_paths.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace korvi::cashier {

namespace {

constexpr int kPadding = 10;
constexpr int kRadius = 16;
constexpr int kThumbRadius = 12;
// A tile too short for this block still keeps a 24-pixel thumbnail, and the text then overflows
// it.
constexpr int kTextBlock = 62; // two lines of name and the price under the thumbnail

// `text` on at most two lines of `width`, the second cut with an ellipsis.
QStringList twoLines(const QString &text, const QFont &font, qreal width)
{
    // Only the first line is laid out as QTextLayout wraps it (and trimmed); the second takes
    // everything from its start onward, elided to the width. For example, a name that wraps to
    // three lines shows its first line whole and then the rest cut with an ellipsis.
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == 1) {
            // The rest of the text, not just this line's own length, is elided, so the ellipsis
            // shows that words were left out.
            lines.append(QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

// A photo reference that PhotoPaths cannot resolve becomes an empty path for the cache.
ProductCard::ProductCard(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_photos(QSize(maxWidth, height),
               [](const QString &reference) { return data::PhotoPaths::resolve(reference).value_or(QString()); })
{
}

QSize ProductCard::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every cell gets the same stored size, regardless of the option or index passed in.
    return m_cellSize;
}

QString ProductCard::badgeText(qint64 stockMilli, bool low)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QString quantity = core::formatQty(stockMilli);
    // Only a positive stock that is not low gets the in-stock wording; a low, zero or negative
    // stock reads as what remains, e.g. a stock of 0 with the formatted zero.
    return stockMilli > 0 && !low ? texts.cashierV2InStock(quantity) : texts.cashierV2Remaining(quantity);
}

QColor ProductCard::badgeColor(qint64 stockMilli, bool low)
{
    // Zero or below wins over the low flag: a product flagged low with no stock is red, not
    // orange.
    if (stockMilli <= 0)
        return ui::colors::dangerRed;
    return low ? ui::colors::warningOrange : ui::colors::successGreen;
}

void ProductCard::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool chosen = index.data(ChosenRole).toBool();
    // Each side is inset by half the gap, so two neighbouring tiles end up a whole gap apart.
    QRectF tile = QRectF(option.rect).adjusted(gap / 2.0, gap / 2.0, -gap / 2.0, -gap / 2.0);
    if (hovered)
        tile.translate(0, -2);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the stroke inside the tile instead of being clipped at its edge.
    shape.addRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    painter->fillPath(shape, ui::colors::white);
    // Chosen (the tile Enter would add) draws a 3-pixel border, hovered 1.5, otherwise a 1-pixel
    // neutral line.
    painter->setPen(QPen(hovered || chosen ? ui::colors::brandViolet : ui::colors::line,
                         chosen        ? 3
                             : hovered ? 1.5
                                       : 1));
    painter->drawPath(shape);

    const QRectF inner = tile.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    // The thumbnail gets the inner height minus the text block, but never less than 24 pixels.
    const QRectF thumb(inner.x(), inner.y(), inner.width(), qMax(24.0, inner.height() - kTextBlock));
    const QString path = index.data(PhotoPathRole).toString();
    ui::ProductThumb::paint(*painter, thumb, m_photos.photo(path, option.widget), index.data(EmojiRole).toString(),
                            kThumbRadius, ui::colors::paleViolet);

    // The stock badge, a small pill over the thumbnail's top-left corner.
    const qint64 stock = index.data(StockMilliRole).toLongLong();
    const bool low = index.data(LowStockRole).toBool();
    const QFont badgeFont = ui::appFont(700, 10);
    const QString badge = badgeText(stock, low);
    // The 14 pixels give 7 of padding on each side; the width is then capped at the thumbnail's
    // width less 12, so the pill stays 6 pixels in from both edges.
    const qreal badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge) + 14;
    const QRectF badgeBox(thumb.x() + 6, thumb.y() + 6, qMin(badgeWidth, thumb.width() - 12), 20);
    QPainterPath pill;
    pill.addRoundedRect(badgeBox, 10, 10);
    painter->fillPath(pill, badgeColor(stock, low));
    painter->setFont(badgeFont);
    painter->setPen(ui::colors::white);
    painter->drawText(badgeBox, Qt::AlignCenter, badge);

    const QFont nameFont = ui::appFont(600, 13);
    const qreal lineHeight = QFontMetricsF(nameFont).lineSpacing();
    // Name lines start 6 pixels under the thumbnail, one line spacing apart.
    qreal y = thumb.bottom() + 6;
    painter->setFont(nameFont);
    painter->setPen(ui::colors::ink);
    for (const QString &line : twoLines(index.data(Qt::DisplayRole).toString(), nameFont, inner.width())) {
        painter->drawText(QRectF(inner.x(), y, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    const QFont priceFont = ui::appFont(800, 14);
    painter->setFont(priceFont);
    painter->setPen(ui::colors::brandViolet);
    const qreal priceHeight = QFontMetricsF(priceFont).lineSpacing();
    // The price sits against the bottom of the inner area, so it stays put whether the name takes
    // one line or two.
    painter->drawText(QRectF(inner.x(), inner.bottom() - priceHeight, inner.width(), priceHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, core::Ariary::format(index.data(PriceRole).toLongLong()));
    painter->restore();
}

} // namespace korvi::cashier
