#pragma once

#include <QStyledItemDelegate>

namespace korvi::expenses {

// One entry of the compact list: the category's label over the date (with
// " · Mensuelle" for a fixed monthly expense), the amount on the right, a line
// under every entry but the last.
class ExpenseEntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 64;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace korvi::expenses
