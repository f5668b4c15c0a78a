#pragma once

#include <QStyledItemDelegate>

namespace korvi::stock {

class AttributeGroupModel;

// Draws one group card: the model in bold, its category, a divider, then one line per
// value with the stock right-aligned in bold (red when 0 or less).
class AttributeGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int lineHeight = 30;

    AttributeGroupDelegate(const AttributeGroupModel *model, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const AttributeGroupModel *m_model;
};

} // namespace korvi::stock
