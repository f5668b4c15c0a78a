#pragma once

#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

namespace korvi::history {

// The columns of the administrator's sales table within `row`: time (64), receipt
// (90), customer (flexible), payment (250) and total (130, right-aligned).
enum class HistoryColumn { time, receipt, customer, payment, total };
QList<QRect> historyColumns(const QRect &row);

// Draws one sale of a HistorySalesModel as a line of the administrator's table, 48
// pixels high: the time, "#" and the receipt number, the customer or "—", the
// payment pill in the method's colours ("Annulée" for a cancelled sale) and the total.
class HistoryTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 48;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace korvi::history
