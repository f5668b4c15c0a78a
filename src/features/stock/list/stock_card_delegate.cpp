/*
 * Paints each stock card from the StockRow at the index's row, read straight from the model rather
 * than through data roles. Each card is a rounded rectangle whose border and hover fill follow the
 * status look. It holds a photo or emoji thumbnail on the left, a status pill on the right and the
 * elided name in the space between. Below the name is a line of three text runs that drawRun()
 * places one after another.
 */
#include "features/stock/list/stock_card_delegate.h"

#include "core/format/quantity_format.h"
#include "features/stock/list/stock_card_model.h"
#include "features/stock/list/stock_status_look.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/product_thumb.h"

#include <QPainter>
#include <QPainterPath>

namespace korvi::stock {

namespace {

constexpr int kCardThumb = 50;
constexpr int kCardPadding = 14;

// Draws the text at x in its own font and colour, then moves x on by the text's width, so
// successive calls build one line of mixed styles. The rect is one pixel wider than the text to
// give it slack.
void drawRun(QPainter &painter, const ui::TextStyle &style, const QString &text, int &x, int top, int height)
{
    painter.setFont(style.font);
    painter.setPen(style.color);
    const int width = QFontMetrics(style.font).horizontalAdvance(text);
    painter.drawText(QRect(x, top, width + 1, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += width;
}

} // namespace

StockCardDelegate::StockCardDelegate(const StockCardModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QSize StockCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every card reports the same height, cardHeight plus gap (78 + 10 = 88), at the view's full
    // width. paint() leaves the gap empty below the card.
    return {option.rect.width(), cardHeight + gap};
}

void StockCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const StockRow &row = m_model->rowAt(index.row());
    const StockStatusLook look = stockStatusLook(row.status);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Trims one pixel from each side and the gap from the bottom, then half a pixel more so the
    // 1-pixel border falls on whole pixels under antialiasing.
    const QRectF card = QRectF(option.rect.adjusted(1, 0, -1, -gap)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(look.border, 1));
    painter->setBrush((option.state & QStyle::State_MouseOver) ? ui::colors::paleViolet : ui::colors::white);
    painter->drawRoundedRect(card, 16, 16);

    const int top = int(card.top());
    // The thumbnail is centred vertically: (78 - 50) / 2 = 14 pixels below the card's top.
    ui::ProductThumb::paint(*painter, QRectF(card.left() + kCardPadding, top + (cardHeight - kCardThumb) / 2.0, kCardThumb, kCardThumb),
                            m_photos.photo(row.photoPath, option.widget), row.emoji, 12, ui::colors::paleViolet);

    const ui::TextStyle badgeStyle = ui::AppText::po(700, 11.5, look.color);
    // The pill is the badge text's width plus 22 pixels of padding. It is 26 pixels tall and
    // centred like the thumbnail, and its radius of 13 makes the ends fully round.
    const int badgeWidth = QFontMetrics(badgeStyle.font).horizontalAdvance(look.badge) + 22;
    const QRectF badge(card.right() - kCardPadding - badgeWidth, top + (cardHeight - 26) / 2.0, badgeWidth, 26);
    painter->setPen(Qt::NoPen);
    painter->setBrush(look.ground);
    painter->drawRoundedRect(badge, 13, 13);
    painter->setFont(badgeStyle.font);
    painter->setPen(look.color);
    painter->drawText(badge, Qt::AlignCenter, look.badge);

    const int left = int(card.left()) + kCardPadding + kCardThumb + 12;
    // The name gets the space between the thumbnail and the pill, less 12 pixels. On very narrow
    // cards this can go negative, hence the std::max when eliding and clipping.
    const int width = int(badge.left()) - 12 - left;
    const ui::TextStyle nameStyle = ui::AppText::po(700, 14.5);
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    painter->drawText(QRect(left, top + 16, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameStyle.font).elidedText(row.name, Qt::ElideRight, std::max(width, 0)));

    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The clip keeps the three runs of the second line out of the pill when together they are
    // wider than the space.
    painter->setClipRect(QRect(left, top + 40, std::max(width, 0), 22));
    int x = left;
    drawRun(*painter, ui::AppText::po(500, 12.5, ui::colors::mutedGrey), texts.stockCardStock(), x, top + 40, 22);
    drawRun(*painter, ui::AppText::po(800, 12.5, look.color), core::formatQty(row.stockMilli), x, top + 40, 22);
    drawRun(*painter, ui::AppText::po(500, 12.5, ui::colors::mutedGrey), texts.stockV2ThresholdLabel(row.threshold), x,
            top + 40, 22);
    // restore() also removes the clip rect, pens and fonts set above, so the next card starts from
    // the painter's earlier state.
    painter->restore();
}

} // namespace korvi::stock
