#pragma once

#include <QStyledItemDelegate>

namespace korvi::customers {

// Draws one customer of "Tous" as a card: the name and, when there is one, the phone
// below it (CustomerListModel's roles).
class CustomerCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 62;
    static constexpr int gap = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace korvi::customers
