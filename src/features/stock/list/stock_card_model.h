#pragma once

#include "features/stock/stock_listing.h"

#include <QAbstractListModel>
#include <QList>

namespace korvi::stock {

// The cards of the stock overview, one per shown product; StockCardDelegate draws
// them. The display role is the product's display name.
class StockCardModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ProductIdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<StockRow> rows);
    const QList<StockRow> &rows() const { return m_rows; }
    const StockRow &rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<StockRow> m_rows;
};

} // namespace korvi::stock
