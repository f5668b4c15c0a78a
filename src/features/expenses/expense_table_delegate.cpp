/*
 * Lays out and paints the month table. ExpenseTableColumns::in splits a row rectangle into
 * fixed-width cells around a label column that stretches. The delegate's rows and the header
 * widget both call it with their own rectangle, so the columns line up. The delegate reads each
 * occurrence directly from ExpenseOccurrenceModel instead of the item's display data. It turns a
 * left-button release on the menu cell into actionsRequested, but only for editable expenses.
 */
#include "features/expenses/expense_table_delegate.h"

#include "core/format/ariary.h"
#include "core/reports/expense_category.h"
#include "features/expenses/expense_occurrence_model.h"
#include "features/expenses/expense_pill.h"
#include "features/expenses/expense_rules.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace korvi::expenses {

namespace {

// The left inset of the columns, and the inset at both ends of each row's separator line.
constexpr int kSide = 18;

void drawText(QPainter *painter, const QRect &rect, const QString &text, const ui::TextStyle &style,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    painter->setFont(style.font);
    painter->setPen(style.color);
    // Text is elided to the cell width and always centred vertically, whatever horizontal
    // alignment is passed.
    const QString shown = QFontMetrics(style.font).elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, int(alignment | Qt::AlignVCenter), shown);
}

} // namespace

ExpenseTableColumns ExpenseTableColumns::in(const QRect &row)
{
    // Columns start kSide in from the left and stop 8 px short of the right. take() moves x past
    // each cell plus a 12 px gap.
    const QRect inner = row.adjusted(kSide, 0, -8, 0);
    ExpenseTableColumns c;
    int x = inner.left();
    const auto take = [&](int width) {
        const QRect cell(x, inner.top(), width, inner.height());
        x += width + 12;
        return cell;
    };
    c.date = take(56);
    // The widths and gaps of the columns after the label, summed: 462 px.
    const int fixed = 150 + 12 + 100 + 12 + 140 + 12 + 36;
    // The label gets the width that is left over, but never less than 80 px.
    c.label = take(std::max(80, inner.right() - x - fixed));
    c.category = take(150);
    c.source = take(100);
    c.amount = take(140);
    c.menu = QRect(x, inner.top(), 36, inner.height());
    return c;
}

void ExpenseTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Rows of any other model are left unpainted.
    const auto *model = qobject_cast<const ExpenseOccurrenceModel *>(index.model());
    if (!model)
        return;
    const data::ExpenseOccurrence &occurrence = model->occurrenceAt(index.row());
    const data::Expense &expense = occurrence.expense;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Hover gets a tinted background; selection is not painted.
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, ui::colors::pageBackground);
    painter->setPen(QPen(ui::colors::line, 1));
    painter->drawLine(option.rect.bottomLeft() + QPoint(kSide, 0), option.rect.bottomRight() - QPoint(kSide, 0));

    // The same column split as the header uses, computed from this row's rectangle.
    const ExpenseTableColumns c = ExpenseTableColumns::in(option.rect);
    drawText(painter, c.date, expenseShortDate(occurrence.date), ui::AppText::po(600, 13, ui::colors::bodyGrey));
    drawText(painter, c.label, expenseRowLabel(expense), ui::AppText::po(600, 13.5));
    drawPill(painter, c.category, core::expenseCategoryLabelFromCode(expense.category), ui::colors::paleViolet,
             ui::colors::selectedViolet);
    if (expense.paidFromCash)
        drawPill(painter, c.source, texts.expensesSourceCash(), ui::colors::warningOrange.lighter(185),
                 ui::colors::warningOrange);
    else
        drawPill(painter, c.source, QStringLiteral("—"), ui::colors::pageBackground, ui::colors::mutedGrey);
    drawText(painter, c.amount, core::Ariary::formatTakenOff(expense.amount), ui::AppText::po(700, 13.5, ui::colors::dangerRed),
             Qt::AlignRight);
    // Non-editable occurrences get no menu icon. This matches editorEvent, which ignores clicks on
    // their menu cell.
    if (isExpenseEditable(occurrence)) {
        // An 18 px icon centred in the 36 px menu cell, rendered at the device's pixel ratio.
        const QRect icon(c.menu.center() - QPoint(9, 9), QSize(18, 18));
        painter->drawPixmap(icon, ui::AppIcon::pixmap(QByteArray(ui::icons::moreVertical), 18, ui::colors::bodyGrey,
                                                      painter->device()->devicePixelRatioF()));
    }
    painter->restore();
}

QSize ExpenseTableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every row is the same fixed height; the width follows the view.
    return {option.rect.width(), rowHeight};
}

bool ExpenseTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    // The action fires on release, not on press. Other events, and clicks outside the menu cell,
    // go to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *occurrences = qobject_cast<const ExpenseOccurrenceModel *>(model);
        const ExpenseTableColumns c = ExpenseTableColumns::in(option.rect);
        // The click is tested against the menu cell computed from the same option.rect that paint
        // uses. The editability check repeats the one that hides the icon.
        if (mouse->button() == Qt::LeftButton && occurrences && c.menu.contains(mouse->position().toPoint())
            && isExpenseEditable(occurrences->occurrenceAt(index.row()))) {
            // The global position lets the receiver place its popup at the click. Returning true
            // consumes the event.
            emit actionsRequested(index, mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

ExpenseTableHeader::ExpenseTableHeader(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(40);
}

void ExpenseTableHeader::paintEvent(QPaintEvent *)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QPainter painter(this);
    // The header splits its own rectangle the same way as the rows. The menu column has no title.
    const ExpenseTableColumns c = ExpenseTableColumns::in(rect());
    const ui::TextStyle style = ui::AppText::po(700, 11.5, ui::colors::mutedGrey);
    drawText(&painter, c.date, texts.expensesColumnDate(), style);
    drawText(&painter, c.label, texts.expensesColumnLabel(), style);
    drawText(&painter, c.category, texts.expensesColumnCategory(), style);
    drawText(&painter, c.source, texts.expensesColumnSource(), style);
    drawText(&painter, c.amount, texts.expensesColumnAmount(), style, Qt::AlignRight);
    painter.setPen(QPen(ui::colors::line, 1));
    // Unlike the rows' inset separator, the header's bottom line spans the full width.
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

} // namespace korvi::expenses
