#pragma once

#include <QStyledItemDelegate>

namespace korvi::history {

// Draws one sale of a HistorySalesModel as a tile of the compact history, 66 pixels
// high: the time; "Vente #" and the receipt number (struck through when cancelled)
// over, for a service sale, a "Service" badge and then either an "Annulée" badge or
// the payment method's dot and label; the total at the right (grey and struck through
// when cancelled). A cancelled tile is drawn at 60 % opacity; thin rules separate the
// tiles.
class HistoryTileDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 66;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace korvi::history
