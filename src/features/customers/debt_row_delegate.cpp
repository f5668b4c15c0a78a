/*
 * Paints each debt row as a rounded card from the DebtRow at its index. The amount sits top right,
 * with "call" below it when there is a phone; the name sits top left, elided to leave room for the
 * amount, with the age below it. Late debts turn the amount and age red. callRect gives the click
 * area that the screen tests against the same geometry.
 */
#include "features/customers/debt_row_delegate.h"

#include "core/format/ariary.h"
#include "features/customers/customer_figures.h"
#include "features/customers/debt_list_model.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QPainter>

namespace korvi::customers {

namespace {

constexpr int kPadding = 16;
constexpr int kCallWidth = 80;

} // namespace

DebtRowDelegate::DebtRowDelegate(const DebtListModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QRect DebtRowDelegate::callRect(const QRect &item)
{
    // The call area starts kPadding left of the drawn label and reaches the item's right edge. For
    // example, an item from x 0 to 399 gives x 303 to 398, starting at top+36 and 24 high.
    return QRect(item.right() - kPadding - kCallWidth, item.top() + 36, kCallWidth + kPadding, 24);
}

QSize DebtRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Each item is the card plus the gap below it; paint trims the gap off the bottom.
    return {option.rect.width(), cardHeight + gap};
}

void DebtRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const DebtRow &row = m_model->rowAt(index.row());
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const bool late = isLateDebt(row.ageDays);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px border on pixel centres, so it draws sharp with
    // antialiasing.
    const QRectF card = QRectF(option.rect.adjusted(1, 0, -1, -gap)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(ui::colors::line, 1));
    painter->setBrush((option.state & QStyle::State_MouseOver) ? ui::colors::paleViolet : ui::colors::white);
    painter->drawRoundedRect(card, 14, 14);

    const int top = int(card.top());
    const int left = int(card.left()) + kPadding;
    const int right = int(card.right()) - kPadding;

    const ui::TextStyle amountStyle = ui::AppText::po(800, 15, late ? ui::colors::dangerRed : ui::colors::ink);
    const QString amount = core::Ariary::format(row.amount);
    const int amountWidth = QFontMetrics(amountStyle.font).horizontalAdvance(amount);
    painter->setFont(amountStyle.font);
    painter->setPen(amountStyle.color);
    painter->drawText(QRect(right - amountWidth, top + 12, amountWidth + 1, 22), Qt::AlignRight | Qt::AlignVCenter,
                      amount);
    if (row.phone && !row.phone->isEmpty()) {
        const ui::TextStyle callStyle = ui::AppText::po(700, 12.5, ui::colors::brandViolet);
        painter->setFont(callStyle.font);
        painter->setPen(callStyle.color);
        painter->drawText(QRect(right - kCallWidth, top + 36, kCallWidth, 20), Qt::AlignRight | Qt::AlignVCenter,
                          texts.customersCall());
    }

    // The name and age get what remains left of the amount with 16 px between, never below 0. For
    // example, right 384, left 16 and a 120 px amount leave 232 px.
    const int width = std::max(right - amountWidth - 16 - left, 0);
    const ui::TextStyle nameStyle = ui::AppText::po(700, 15);
    painter->setFont(nameStyle.font);
    painter->setPen(nameStyle.color);
    painter->drawText(QRect(left, top + 12, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameStyle.font).elidedText(row.name, Qt::ElideRight, width));
    const ui::TextStyle ageStyle = ui::AppText::po(500, 12.5, late ? ui::colors::dangerRed : ui::colors::mutedGrey);
    painter->setFont(ageStyle.font);
    painter->setPen(ageStyle.color);
    painter->drawText(QRect(left, top + 36, width, 20), Qt::AlignLeft | Qt::AlignVCenter, texts.customersAge(row.ageDays));
    painter->restore();
}

} // namespace korvi::customers
