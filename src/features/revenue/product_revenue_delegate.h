#pragma once

#include <QStyledItemDelegate>

namespace korvi::revenue {

class ProductRevenueModel;

// Draws one product of a ProductRevenueModel as a card: its rank in the list shown,
// name and revenue; a bar of its revenue against the month's largest; its quantity,
// margin and share of the month; and the warning of a weak margin.
class ProductRevenueDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 104;

    explicit ProductRevenueDelegate(const ProductRevenueModel *model, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The share of the bar that the row's revenue fills, 0 to 1; empty when the
    // month's largest revenue is not positive.
    static double barFraction(qint64 revenue, qint64 reference);

private:
    const ProductRevenueModel *m_model;
};

} // namespace korvi::revenue
