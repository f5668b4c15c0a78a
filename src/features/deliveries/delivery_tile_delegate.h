#pragma once

#include <QStyledItemDelegate>

namespace korvi::deliveries {

// One delivery as a card: the van on its tile, the customer's name over the day and
// state (and the details on a line of their own when there are some), a chevron.
class DeliveryTileDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int gap = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace korvi::deliveries
