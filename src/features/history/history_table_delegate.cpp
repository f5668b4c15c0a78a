/*
 * Lays out and paints the administrator's sales table. historyColumns splits a row rectangle into
 * five cells; both this delegate and the table header use it, so titles and values line up. The
 * delegate reads each sale directly from a HistorySalesModel and draws its time, receipt,
 * customer, payment pill and total. It then draws a rule under the row.
 */
#include "features/history/history_table_delegate.h"

#include "core/format/ariary.h"
#include "features/history/history_figures.h"
#include "features/history/history_painting.h"
#include "features/history/history_sales_model.h"
#include "ui/app_colors.h"

#include <QPainter>

namespace korvi::history {

namespace {

constexpr int kTableInset = 18;
constexpr int kTableGutter = 12;
// Fixed widths, 0 for the flexible column.
constexpr int kTableWidths[] = {64, 90, 0, 250, 130};

} // namespace

QList<QRect> historyColumns(const QRect &row)
{
    // The flexible column gets what remains after the insets, the gutters and the fixed widths,
    // and never less than 60. For a 1000-pixel row, inner is 1000 - 36 - 48 = 916 and the fixed
    // widths sum to 534, so the customer column gets 382. For a 600-pixel row, inner is 516 and
    // the customer column gets 60.
    const int columns = int(std::size(kTableWidths));
    int fixed = 0;
    for (const int width : kTableWidths)
        fixed += width;
    const int inner = row.width() - 2 * kTableInset - (columns - 1) * kTableGutter;
    const int flexible = std::max(inner - fixed, 60);
    QList<QRect> cells;
    // Cells start after the left inset and are separated by one gutter each. Each cell spans the
    // full row height.
    int x = row.left() + kTableInset;
    for (const int width : kTableWidths) {
        const int w = width > 0 ? width : flexible;
        cells.append(QRect(x, row.top(), w, row.height()));
        x += w + kTableGutter;
    }
    return cells;
}

QSize HistoryTableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width follows the view, and the height is always rowHeight; the list's uniform item
    // sizes depend on this.
    return {option.rect.width(), rowHeight};
}

void HistoryTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A row paints only when the model is a HistorySalesModel, because the sale is read from it
    // directly rather than through data roles.
    const auto *model = qobject_cast<const HistorySalesModel *>(index.model());
    if (!model)
        return;
    const data::Sale &sale = model->saleAt(index.row());
    const bool cancelled = isCancelled(sale);
    const QList<QRect> cells = historyColumns(option.rect);
    // The view shares one painter across rows, so its state is saved here and restored at the end.
    painter->save();
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, ui::colors::pageBackground);

    // A cancelled sale's receipt, customer and total use the voided grey; the time is grey in
    // every case.
    const QColor ink = cancelled ? ui::colors::voidedGrey : ui::colors::ink;
    internal::drawCellText(*painter, cells[int(HistoryColumn::time)], timeText(sale.soldAt),
                           ui::AppText::po(500, 13, ui::colors::bodyGrey));
    internal::drawCellText(*painter, cells[int(HistoryColumn::receipt)],
                           QStringLiteral("#") + QString::number(sale.receiptNumber), ui::AppText::po(700, 13, ink));
    const QString customer = sale.customerName && !sale.customerName->isEmpty() ? *sale.customerName
                                                                                : QStringLiteral("—");
    internal::drawCellText(*painter, cells[int(HistoryColumn::customer)], customer, ui::AppText::po(500, 13, ink));

    // A cancelled sale keeps its method's symbol and colours; only its text changes.
    const PaymentLook look = paymentLook(sale.paymentMethod);
    internal::drawPill(*painter, cells[int(HistoryColumn::payment)], look.symbol + u' ' + paymentText(sale),
                       ui::AppText::po(700, 11.5, look.text), look.ground, 26);

    // The trailing flag passes the cancelled state on, so a cancelled total is drawn struck
    // through.
    internal::drawCellText(*painter, cells[int(HistoryColumn::total)], core::Ariary::format(sale.total),
                           ui::AppText::po(700, 13.5, ink), Qt::AlignRight, cancelled);

    painter->setPen(ui::colors::line);
    // The rule is inset by the same 18 pixels as the cells and lies on the row's bottom edge. It
    // is drawn under every row, the last one included.
    painter->drawLine(option.rect.bottomLeft() + QPoint(kTableInset, 0), option.rect.bottomRight() - QPoint(kTableInset, 0));
    painter->restore();
}

} // namespace korvi::history
