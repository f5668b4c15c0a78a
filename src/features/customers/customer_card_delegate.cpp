#include "features/customers/customer_card_delegate.h"

#include "features/customers/customer_list_model.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QPainter>

namespace korvi::customers {

QSize CustomerCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), cardHeight + gap};
}

void CustomerCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    constexpr int kPadding = 16;
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString phone = index.data(CustomerListModel::PhoneRole).toString();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect.adjusted(1, 0, -1, -gap)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(ui::colors::line, 1));
    painter->setBrush((option.state & QStyle::State_MouseOver) ? ui::colors::paleViolet : ui::colors::white);
    painter->drawRoundedRect(card, 14, 14);

    const int left = int(card.left()) + kPadding;
    const int width = std::max(int(card.width()) - 2 * kPadding, 0);
    const int top = int(card.top());
    const ui::TextStyle nameStyle = ui::AppText::po(700, 15);
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    const QRect nameRect = phone.isEmpty() ? QRect(left, top, width, cardHeight) : QRect(left, top + 9, width, 22);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameStyle.font).elidedText(name, Qt::ElideRight, width));
    if (!phone.isEmpty()) {
        const ui::TextStyle phoneStyle = ui::AppText::po(500, 12.5, ui::colors::mutedGrey);
        painter->setFont(phoneStyle.font);
        painter->setPen(phoneStyle.color);
        painter->drawText(QRect(left, top + 32, width, 20), Qt::AlignLeft | Qt::AlignVCenter, phone);
    }
    painter->restore();
}

} // namespace korvi::customers
