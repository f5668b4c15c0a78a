/*
 * Paints one row of the stock product list and turns a left click on its menu button into an
 * actionsRequested signal. paint and editorEvent both place the button with menuRect from the row
 * rectangle, so the drawn dots and the clickable area coincide. Both draw or honour the button
 * only when the model behind the index is a DesktopStockProductModel with actions on.
 */
#include "features/stock/desktop/desktop_stock_product_delegate.h"

#include "core/format/quantity_format.h"
#include "features/stock/desktop/desktop_stock_product_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/product_thumb.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvi::stock {

namespace {

constexpr int kLineThumb = 30;
constexpr int kLineInset = 14;

} // namespace

QRect DesktopStockProductDelegate::menuRect(const QRect &row)
{
    // Since QRect::right() is left + width - 1, the +1 makes the button's right edge land exactly
    // kLineInset inside the row's; it is 32 high and vertically centred.
    return {row.right() - kLineInset - menuWidth + 1, row.center().y() - 16, menuWidth, 32};
}

QSize DesktopStockProductDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

void DesktopStockProductDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const auto *model = qobject_cast<const DesktopStockProductModel *>(index.model());
    const bool withActions = model && model->withActions();
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Hover fills the whole row.
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, ui::colors::hoverGround);
    ui::ProductThumb::paint(*painter, QRectF(row.left() + kLineInset, row.center().y() - kLineThumb / 2.0, kLineThumb, kLineThumb),
                            m_photos.photo(index.data(DesktopStockProductModel::PhotoRole).toString(), option.widget),
                            index.data(DesktopStockProductModel::EmojiRole).toString(), 8, ui::colors::paleViolet);

    const ui::TextStyle figureStyle = ui::AppText::po(600, 12.5, ui::colors::bodyGrey);
    const QString figures =
        texts.currentStockShort(core::formatQty(index.data(DesktopStockProductModel::StockRole).toLongLong()))
        + QStringLiteral("    ")
        + texts.stockThresholdShort(index.data(DesktopStockProductModel::ThresholdRole).toLongLong());
    // Without actions the figures run to the inset; with them they stop 8 pixels left of the menu
    // button.
    const int right = withActions ? menuRect(row).left() - 8 : row.right() - kLineInset;
    const int figuresWidth = QFontMetrics(figureStyle.font).horizontalAdvance(figures);
    painter->setFont(figureStyle.font);
    painter->setPen(figureStyle.color);
    // The rectangle is the measured width plus one pixel and ends at `right`, so the figures are
    // never cut short; only the name gives way.
    painter->drawText(QRect(right - figuresWidth, row.top(), figuresWidth + 1, row.height()),
                      Qt::AlignRight | Qt::AlignVCenter, figures);

    const int left = row.left() + kLineInset + kLineThumb + 12;
    // The name takes the room between thumbnail and figures less a 16 pixel gap, clamped at 0, and
    // is elided to fit; with the row at x 0, right 600 and figures 200 wide, left is 56 and the
    // name gets 328.
    const int nameWidth = std::max(right - figuresWidth - 16 - left, 0);
    const ui::TextStyle nameStyle = ui::AppText::po(600, 13.5);
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    painter->drawText(QRect(left, row.top(), nameWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameStyle.font).elidedText(index.data().toString(), Qt::ElideRight, nameWidth));

    if (withActions) {
        const QRect menu = menuRect(row);
        const QPixmap dots = ui::AppIcon::pixmap(QByteArray(ui::icons::moreVertical), 20, ui::colors::bodyGrey,
                                                 painter->device()->devicePixelRatioF());
        // The 20 pixel icon is centred on the menu rectangle.
        painter->drawPixmap(menu.center().x() - 10, menu.center().y() - 10, dots);
    }
    painter->setPen(ui::colors::line);
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    painter->restore();
}

bool DesktopStockProductDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                              const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *products = qobject_cast<const DesktopStockProductModel *>(model);
    if (event->type() == QEvent::MouseButtonRelease && products && products->withActions()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the menu rectangle is taken; anything else goes to the
        // base class.
        if (mouse->button() == Qt::LeftButton && menuRect(option.rect).contains(mouse->position().toPoint())) {
            emit actionsRequested(index, mouse->globalPosition().toPoint());
            // Returning true marks the click as handled so the view does not process it further.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace korvi::stock
