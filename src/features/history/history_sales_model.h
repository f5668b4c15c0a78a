#pragma once

#include "data/local/tables/sales_table.h"

#include <QAbstractListModel>
#include <QList>

namespace korvi::history {

// The sales of a list (a day of the history, the invoices), one row each in the order
// given, drawn by the list's delegate. The display role is "Vente #" and the receipt
// number; SaleIdRole gives the sale's id.
class HistorySalesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { SaleIdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setSales(QList<data::Sale> sales);
    const QList<data::Sale> &sales() const { return m_sales; }
    const data::Sale &saleAt(int row) const { return m_sales.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<data::Sale> m_sales;
};

} // namespace korvi::history
