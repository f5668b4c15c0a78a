#pragma once

#include <QStyledItemDelegate>

namespace korvi::customers {

class DebtListModel;

// Draws one debtor of "À recouvrer" as a card: the name and "il y a …" on the left, the
// amount and, for a customer with a phone, the "Appeler" link on the right. A debt older
// than 30 days has its age and amount in red.
class DebtRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 68;
    static constexpr int gap = 8;

    explicit DebtRowDelegate(const DebtListModel *model, QObject *parent = nullptr);

    // Where the "Appeler" link of the card drawn in `item` lies.
    static QRect callRect(const QRect &item);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const DebtListModel *m_model;
};

} // namespace korvi::customers
