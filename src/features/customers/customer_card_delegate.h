#pragma once

#include <QStyledItemDelegate>

namespace korvi::customers {

// Draws one customer of "Tous" as a card: the name and, when there is one, the phone
// below it (CustomerListModel's roles), and at the right end the "⋯" button that opens
// the customer's actions (the same as a right click), with its tooltip.
class CustomerCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 62;
    static constexpr int gap = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the "⋯" button of the card drawn in `item` lies.
    static QRect actionsRect(const QRect &item);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

} // namespace korvi::customers
