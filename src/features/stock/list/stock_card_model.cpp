/*
 * Holds the stock cards as a plain list that setRows() replaces wholesale inside a model reset.
 * Only the name and the product id are exposed as roles.
 */
#include "features/stock/list/stock_card_model.h"

namespace korvi::stock {

void StockCardModel::setRows(QList<StockRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int StockCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StockCardModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and rows past the end give an empty QVariant.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const StockRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return row.name;
    case ProductIdRole: return row.productId;
    default: return {};
    }
}

} // namespace korvi::stock
