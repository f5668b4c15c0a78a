/*
 * Exposes the visible products as list rows whose count text and gap are read live from the
 * screen's InventoryCounts on every data() call. The model holds that object by reference, so it
 * must outlive the model. Since the figures are not stored in the rows, refreshRows() only tells
 * views to repaint them, and setProducts() chooses between that cheap refresh and a full reset.
 */
#include "features/stock/inventory/inventory_list_model.h"

#include "features/stock/inventory/inventory_counts.h"

#include <algorithm>

namespace korvi::inventory {

InventoryListModel::InventoryListModel(InventoryCounts &counts, QObject *parent)
    : QAbstractListModel(parent)
    , m_counts(counts)
{
}

void InventoryListModel::setProducts(QList<data::Product> products, QList<QString> emojis)
{
    // The same rows with new values (a sale during the count): an open count editor
    // stays open.
    const bool sameRows = std::equal(products.cbegin(), products.cend(), m_products.cbegin(), m_products.cend(),
                                     [](const data::Product &a, const data::Product &b) { return a.id == b.id; });
    if (sameRows) {
        m_products = std::move(products);
        m_emojis = std::move(emojis);
        refreshRows();
        return;
    }
    // A reset closes any open editor, which is why it is kept for a real change of rows.
    beginResetModel();
    m_products = std::move(products);
    m_emojis = std::move(emojis);
    endResetModel();
}

int InventoryListModel::rowOf(const QString &productId) const
{
    for (qsizetype row = 0; row < m_products.size(); ++row) {
        if (m_products[row].id == productId)
            return int(row);
    }
    return -1;
}

void InventoryListModel::refreshRows()
{
    // With no rows, index(-1) would be invalid, so no signal is sent.
    if (!m_products.isEmpty())
        emit dataChanged(index(0), index(int(m_products.size()) - 1));
}

int InventoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_products.size());
}

QVariant InventoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_products.size())
        return {};
    const data::Product &product = m_products.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return data::productDisplayName(product);
    case Qt::EditRole: return m_counts.text(product.id);
    case ExpectedRole: return InventoryCounts::expectedMilli(product);
    // Counted minus expected, in thousandths. A count of 3000 against a stock of 5000 gives −2000.
    case GapRole: return m_counts.countedMilli(product) - InventoryCounts::expectedMilli(product);
    // value() returns an empty string when there are fewer emojis than rows.
    case EmojiRole: return m_emojis.value(index.row());
    case PhotoRole: return product.photoPath.value_or(QString());
    case ProductIdRole: return product.id;
    default: return {};
    }
}

bool InventoryListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_products.size())
        return false;
    const QString id = m_products.at(index.row()).id;
    const QString text = value.toString();
    // An editor closed without a change leaves the field as it was (not edited).
    if (text == m_counts.text(id))
        return false;
    // Goes through InventoryCounts::edit(), so the field now counts and stops following the stock.
    m_counts.edit(id, text);
    emit dataChanged(index, index);
    // The screen listens to this signal to recompute its summary and export figures.
    emit countEdited(id);
    return true;
}

Qt::ItemFlags InventoryListModel::flags(const QModelIndex &index) const
{
    // Every valid row is editable. What gets edited is the count text behind Qt::EditRole.
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

} // namespace korvi::inventory
