/*
 * Holds the product rows shown and the whole month's figures behind a Qt list model. setRows swaps
 * both inside one model reset, so a view or delegate never pairs new rows with old figures.
 */
#include "features/revenue/product_revenue_model.h"

namespace korvi::revenue {

void ProductRevenueModel::setRows(QList<data::ProductRevenue> rows, const MonthFigures &month)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_month = month;
    endResetModel();
}

int ProductRevenueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ProductRevenueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_rows.at(index.row()).name;
    return {};
}

} // namespace korvi::revenue
