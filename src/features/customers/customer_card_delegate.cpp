/*
 * Paints each customer row as a rounded card with the name, an optional phone line, and a round
 * "⋯" actions button at the right. It also shows a tooltip when the pointer rests on that button.
 * actionsRect is the one place that computes the button's square: paint draws there and helpEvent
 * tests the pointer against it, so the drawn button and its tooltip area always coincide.
 */
#include "features/customers/customer_card_delegate.h"

#include "features/customers/customer_list_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace korvi::customers {

namespace {

constexpr int kActionsSize = 36;
constexpr int kActionsInset = 12;

} // namespace

QRect CustomerCardDelegate::actionsRect(const QRect &item)
{
    // The square is centred on the card height, not the item height, so the gap below is ignored.
    // For example, an item with right edge 399 and top 100 gives a 36×36 square at x 351, y 100 +
    // (62−36)/2 = 113.
    return QRect(item.right() - kActionsInset - kActionsSize, item.top() + (cardHeight - kActionsSize) / 2,
                 kActionsSize, kActionsSize);
}

QSize CustomerCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Each row is one card plus the gap below it, as wide as the view gives.
    return {option.rect.width(), cardHeight + gap};
}

void CustomerCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    constexpr int kPadding = 16;
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString phone = index.data(CustomerListModel::PhoneRole).toString();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card is trimmed 1 px at each side and by the gap at the bottom, then by half a pixel so
    // the 1 px pen falls on whole pixels.
    const QRectF card = QRectF(option.rect.adjusted(1, 0, -1, -gap)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(ui::colors::line, 1));
    painter->setBrush((option.state & QStyle::State_MouseOver) ? ui::colors::paleViolet : ui::colors::white);
    painter->drawRoundedRect(card, 14, 14);

    const QRect actions = actionsRect(option.rect);
    const int left = int(card.left()) + kPadding;
    // Text stops 8 px before the button, and the width never goes below zero on a very narrow row.
    const int width = std::max(actions.left() - 8 - left, 0);
    const int top = int(card.top());
    const ui::TextStyle nameStyle = ui::AppText::po(700, 15);
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    // With no phone, the name is centred over the whole card height. With a phone, the name takes
    // y+9 to y+31 and the phone y+32 to y+52, both inside the 62 px card.
    const QRect nameRect = phone.isEmpty() ? QRect(left, top, width, cardHeight) : QRect(left, top + 9, width, 22);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameStyle.font).elidedText(name, Qt::ElideRight, width));
    if (!phone.isEmpty()) {
        const ui::TextStyle phoneStyle = ui::AppText::po(500, 12.5, ui::colors::mutedGrey);
        painter->setFont(phoneStyle.font);
        painter->setPen(phoneStyle.color);
        painter->drawText(QRect(left, top + 32, width, 20), Qt::AlignLeft | Qt::AlignVCenter, phone);
    }

    // The way to the actions that a right click also opens, lit with its card.
    const bool lit = option.state & QStyle::State_MouseOver;
    painter->setPen(Qt::NoPen);
    painter->setBrush(lit ? ui::colors::brandViolet : ui::colors::lightViolet);
    painter->drawEllipse(actions);
    const QPixmap dots
        = ui::AppIcon::pixmap(QByteArray(ui::icons::dots), 20, lit ? ui::colors::white : ui::colors::brandViolet,
                              painter->device()->devicePixelRatioF());
    const QSizeF dotsSize = dots.deviceIndependentSize();
    painter->drawPixmap(
        QPointF(actions.center().x() + 0.5 - dotsSize.width() / 2, actions.center().y() + 0.5 - dotsSize.height() / 2),
        dots);
    // Restores the painter so the pen, brush and font set here do not carry over to the next item.
    painter->restore();
}

bool CustomerCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    // Only tooltip events over the button are handled here; any other help event goes to the base
    // class.
    if (event->type() == QEvent::ToolTip && index.isValid() && actionsRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), l10n::AppLocalizations::of().customerActionsHint(), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace korvi::customers
