/*
 * Holds a list of sales for a list view, with one flat row per sale in the order given.
 */
#include "features/history/history_sales_model.h"

#include "l10n/app_localizations.h"

namespace korvi::history {

void HistorySalesModel::setSales(QList<data::Sale> sales)
{
    // The whole list is replaced at once, so attached views reset their rows and selection instead
    // of following single changes.
    beginResetModel();
    m_sales = std::move(sales);
    endResetModel();
}

int HistorySalesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sales.size());
}

QVariant HistorySalesModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row past the list gives an empty value.
    if (!index.isValid() || index.row() >= m_sales.size())
        return {};
    const data::Sale &sale = m_sales.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return l10n::AppLocalizations::of().saleReceiptShort(sale.receiptNumber);
    case SaleIdRole:
        return sale.id;
    default:
        return {};
    }
}

} // namespace korvi::history
