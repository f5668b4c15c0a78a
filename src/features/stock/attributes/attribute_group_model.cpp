/*
 * Holds the group cards behind a flat list view, swapping the whole list in one reset and exposing
 * each card's model name as its display text.
 */
#include "features/stock/attributes/attribute_group_model.h"

namespace korvi::stock {

void AttributeGroupModel::setCards(QList<AttributeGroupCard> cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

int AttributeGroupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant AttributeGroupModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end and other roles give an empty QVariant.
    if (!index.isValid() || index.row() >= m_cards.size() || role != Qt::DisplayRole)
        return {};
    return m_cards.at(index.row()).model;
}

} // namespace korvi::stock
