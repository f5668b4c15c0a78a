/*
 * Paints each card of the given AttributeGroupModel, looked up by row, as a rounded box: the model
 * and category, a divider, then one line per value. sizeHint() and paint() use the same constants,
 * so the reserved height matches what is drawn.
 */
#include "features/stock/attributes/attribute_group_delegate.h"

#include "features/stock/attributes/attribute_group_model.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QPainter>

namespace korvi::stock {

namespace {

constexpr int kGroupPadding = 16;
// Room for the two head lines, which are drawn 24 and 20 px tall.
constexpr int kGroupHead = 50; // the model and its category
constexpr int kGroupGap = 12;

} // namespace

AttributeGroupDelegate::AttributeGroupDelegate(const AttributeGroupModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QSize AttributeGroupDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int lines = int(m_model->cardAt(index.row()).lines.size());
    // The 9 covers the 4 px before the divider and the 5 px after it, and the bottom padding is
    // trimmed by 6. For two lines, for example: 16 + 50 + 9 + 60 + 16 − 6 + 12 = 157.
    return {option.rect.width(), kGroupPadding + kGroupHead + 9 + lines * lineHeight + kGroupPadding - 6 + kGroupGap};
}

void AttributeGroupDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const AttributeGroupCard &card = m_model->cardAt(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap is kept below the box, and the half-pixel inset keeps the 1 px outline sharp.
    const QRectF box = QRectF(option.rect.adjusted(1, 0, -1, -kGroupGap)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(ui::colors::line, 1));
    painter->setBrush(ui::colors::white);
    painter->drawRoundedRect(box, 16, 16);

    const int left = int(box.left()) + kGroupPadding;
    const int width = int(box.width()) - 2 * kGroupPadding;
    int y = int(box.top()) + kGroupPadding;
    // Each text is elided to the width of its rect, with the width clamped at 0 so a narrow card
    // never passes a negative one.
    const auto text = [&](const QRect &rect, const QString &value, const ui::TextStyle &style, Qt::Alignment align) {
        painter->setFont(style.font);
        painter->setPen(style.color);
        painter->drawText(rect, align | Qt::AlignVCenter,
                          QFontMetrics(style.font).elidedText(value, Qt::ElideRight, std::max(rect.width(), 0)));
    };
    text(QRect(left, y, width, 24), card.model, ui::AppText::po(700, 15), Qt::AlignLeft);
    text(QRect(left, y + 24, width, 20), card.category, ui::AppText::po(500, 12.5, ui::colors::mutedGrey),
         Qt::AlignLeft);
    // Moves past the head and 4 px more to the divider, then 5 px below it, matching the 9 in
    // sizeHint().
    y += kGroupHead + 4;
    painter->setPen(ui::colors::line);
    painter->drawLine(left, y, left + width, y);
    y += 5;
    for (const AttributeValueLine &line : card.lines) {
        const ui::TextStyle stockStyle = ui::AppText::po(700, 14, line.empty ? ui::colors::dangerRed : ui::colors::ink);
        // The stock is measured first, so its right-aligned rect fits it exactly, plus 1 px. The
        // value gets the rest of the width, minus a 12 px gap.
        const int stockWidth = QFontMetrics(stockStyle.font).horizontalAdvance(line.stock);
        text(QRect(left + width - stockWidth, y, stockWidth + 1, lineHeight), line.stock, stockStyle, Qt::AlignRight);
        text(QRect(left, y, width - stockWidth - 12, lineHeight), line.value, ui::AppText::po(500, 14, ui::colors::bodyGrey),
             Qt::AlignLeft);
        y += lineHeight;
    }
    // Restores the pen, brush, font and hints saved at the start, so the view's later painting is
    // unaffected.
    painter->restore();
}

} // namespace korvi::stock
