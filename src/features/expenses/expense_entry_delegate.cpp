/*
 * Paints one expense occurrence of an ExpenseOccurrenceModel as a fixed-height row. The amount is
 * drawn right-aligned in red. In the space left of it, the category label fills the upper half and
 * the compact subtitle fills the lower half, both elided on the right. Indexes from any other
 * model are left unpainted.
 */
#include "features/expenses/expense_entry_delegate.h"

#include "core/format/ariary.h"
#include "core/reports/expense_category.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/expenses/expense_rules.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QPainter>

namespace korvi::expenses {

void ExpenseEntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The occurrence is read straight from the model, so an index that belongs to another model
    // paints nothing.
    const auto *model = qobject_cast<const ExpenseOccurrenceModel *>(index.model());
    if (!model)
        return;
    const data::ExpenseOccurrence &occurrence = model->occurrenceAt(index.row());
    // save/restore keeps the font and pen changes below from leaking into the view's other
    // painting.
    painter->save();
    if (option.state & QStyle::State_MouseOver && option.state & QStyle::State_Enabled)
        painter->fillRect(option.rect, ui::colors::pageBackground);
    const QRect inner = option.rect.adjusted(16, 10, -16, -10);

    const ui::TextStyle amountStyle = ui::AppText::po(700, 15, ui::colors::dangerRed);
    const QString amount = core::Ariary::format(occurrence.expense.amount);
    // The amount is measured so the text column can stop 16 px before it. For example, in a 400 px
    // row the inner rect is 368 px wide; an 80 px amount leaves 368 − 96 = 272 px for the texts.
    const int amountWidth = QFontMetrics(amountStyle.font).horizontalAdvance(amount);
    painter->setFont(amountStyle.font);
    painter->setPen(amountStyle.color);
    painter->drawText(inner, int(Qt::AlignRight | Qt::AlignVCenter), amount);

    const QRect texts = inner.adjusted(0, 0, -(amountWidth + 16), 0);
    const ui::TextStyle titleStyle = ui::AppText::po(700, 14.5);
    const ui::TextStyle subtitleStyle = ui::AppText::po(500, 12.5, ui::colors::mutedGrey);
    const QString title = core::expenseCategoryLabelFromCode(occurrence.expense.category);
    painter->setFont(titleStyle.font);
    painter->setPen(titleStyle.color);
    // The text rect is split in two: the title takes the upper half and the subtitle the lower
    // half. With rowHeight 64 the inner rect is 44 px high, giving 22 px each.
    painter->drawText(texts.adjusted(0, 0, 0, -texts.height() / 2), int(Qt::AlignLeft | Qt::AlignVCenter),
                      QFontMetrics(titleStyle.font).elidedText(title, Qt::ElideRight, texts.width()));
    painter->setFont(subtitleStyle.font);
    painter->setPen(subtitleStyle.color);
    painter->drawText(texts.adjusted(0, texts.height() / 2, 0, 0), int(Qt::AlignLeft | Qt::AlignVCenter),
                      QFontMetrics(subtitleStyle.font).elidedText(expenseCompactSubtitle(occurrence), Qt::ElideRight,
                                                                  texts.width()));
    // Only the last row skips the separator line.
    if (index.row() < model->rowCount() - 1) {
        painter->setPen(QPen(ui::colors::line, 1));
        painter->drawLine(option.rect.bottomLeft() + QPoint(16, 0), option.rect.bottomRight() - QPoint(16, 0));
    }
    painter->restore();
}

QSize ExpenseEntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width follows the view, while the height is always rowHeight whatever the content.
    return {option.rect.width(), rowHeight};
}

} // namespace korvi::expenses
