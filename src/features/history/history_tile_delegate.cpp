/*
 * Paints each sale of the cashier's compact history as one tile, reading the sale directly from a
 * HistorySalesModel. The tile is split into a fixed time column, a flexible middle and a fixed
 * total column at the right. The middle holds the receipt line over either a badge or the payment
 * line. Cancellation changes the opacity, the badges and the ink, and a rule separates each tile
 * from the next.
 */
#include "features/history/history_tile_delegate.h"

#include "core/format/ariary.h"
#include "core/payment/payment_method.h"
#include "features/history/history_figures.h"
#include "features/history/history_painting.h"
#include "features/history/history_sales_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

#include <QPainter>

namespace korvi::history {

namespace {

constexpr int kTileInset = 16;
constexpr int kTileTimeWidth = 52;
constexpr int kTileTotalWidth = 150;

} // namespace

QSize HistoryTileDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

void HistoryTileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const HistorySalesModel *>(index.model());
    if (!model)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const data::Sale &sale = model->saleAt(index.row());
    const bool cancelled = isCancelled(sale);
    // The content is inset 16 pixels on each side, but the hover fill above it covers the whole
    // option rect.
    const QRect tile = option.rect.adjusted(kTileInset, 0, -kTileInset, 0);
    painter->save();
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, ui::colors::pageBackground);
    // This opacity dims everything drawn up to the separator, which resets it to 1.
    painter->setOpacity(cancelled ? 0.6 : 1.0);
    painter->setRenderHint(QPainter::Antialiasing);

    internal::drawCellText(*painter, QRect(tile.left(), tile.top(), kTileTimeWidth, tile.height()),
                           timeText(sale.soldAt), ui::AppText::po(600, 13, ui::colors::mutedGrey));

    const int middleLeft = tile.left() + kTileTimeWidth + 8;
    // The middle runs from 8 pixels after the time column to the start of the total column. For a
    // 400-wide option rect at x 0, the tile spans 16 to 383, the middle starts at 76, and its
    // width is 383 - 150 - 76 = 157.
    const QRect middle(middleLeft, tile.top(), tile.right() - kTileTotalWidth - middleLeft, tile.height());
    // The two lines sit 10 and 34 pixels below the tile's top and are 24 and 22 pixels high,
    // filling most of the 66-pixel row.
    const QRect upper(middle.left(), middle.top() + 10, middle.width(), 24);
    const QRect lower(middle.left(), middle.top() + 34, middle.width(), 22);
    internal::drawCellText(*painter, upper, texts.saleReceiptShort(sale.receiptNumber), ui::AppText::po(700, 14),
                           Qt::AlignLeft, cancelled);

    int x = lower.left();
    // drawPill returns the width it used, and x advances past the Service badge plus 8 pixels, so
    // the next item follows it. A cancelled service sale shows only the cancelled badge.
    if (isServiceSale(sale) && !cancelled) {
        x += internal::drawPill(*painter, lower, texts.historyServiceBadge(),
                                ui::AppText::po(700, 10.5, ui::colors::selectedViolet), ui::colors::paleViolet, 20)
             + 8;
    }
    const QRect rest(x, lower.top(), lower.right() - x, lower.height());
    if (cancelled) {
        internal::drawPill(*painter, rest, texts.historyCancelledBadge(),
                           ui::AppText::po(700, 10.5, ui::colors::dangerRed), ui::colors::dangerGround, 20);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(paymentLook(sale.paymentMethod).dot);
        // The dot has radius 4 and is centred 4 pixels into the remaining area; the label starts
        // 14 pixels in, clear of it.
        painter->drawEllipse(QPointF(rest.left() + 4, rest.center().y() + 1), 4, 4);
        internal::drawCellText(*painter, rest.adjusted(14, 0, 0, 0), core::paymentMethodLabel(sale.paymentMethod),
                               ui::AppText::po(500, 12, ui::colors::bodyGrey));
    }

    // The total column is flush with the tile's right edge and as tall as the tile, so the amount
    // is vertically centred.
    const QRect total(tile.right() - kTileTotalWidth, tile.top(), kTileTotalWidth, tile.height());
    internal::drawCellText(*painter, total, core::Ariary::format(sale.total),
                           ui::AppText::po(800, 15, cancelled ? ui::colors::voidedGrey : ui::colors::ink),
                           Qt::AlignRight, cancelled);

    painter->setOpacity(1.0);
    // The last row gets no rule, so the list ends without a trailing line.
    if (index.row() + 1 < model->rowCount()) {
        painter->setPen(ui::colors::line);
        painter->drawLine(QPoint(tile.left(), option.rect.bottom()), QPoint(tile.right(), option.rect.bottom()));
    }
    painter->restore();
}

} // namespace korvi::history
