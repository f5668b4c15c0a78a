/*
 * Holds the journal entries behind the movements list. setEntries swaps the whole list inside a
 * model reset, and rowCount and data expose it as a flat list whose display text is the product
 * name.
 */
#include "features/stock/movements/movement_list_model.h"

namespace korvi::stock {

void MovementListModel::setEntries(QList<JournalEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int MovementListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child index, which has no rows; this keeps the model a flat list.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant MovementListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end give an empty variant instead of reading outside the list.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_entries.at(index.row()).row.productName;
    return {};
}

} // namespace korvi::stock
