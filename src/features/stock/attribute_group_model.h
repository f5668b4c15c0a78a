#pragma once

#include "features/stock/attribute_group_cards.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QList>

namespace korvi::stock {

// The group cards of the stock by attribute, drawn by AttributeGroupDelegate. The
// display role is the model's name.
class AttributeGroupModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setCards(QList<AttributeGroupCard> cards);
    const QList<AttributeGroupCard> &cards() const { return m_cards; }
    const AttributeGroupCard &cardAt(int row) const { return m_cards.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<AttributeGroupCard> m_cards;
};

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
