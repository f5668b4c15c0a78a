#pragma once

#include "features/stock/attributes/attribute_group_cards.h"

#include <QAbstractListModel>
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

} // namespace korvi::stock
