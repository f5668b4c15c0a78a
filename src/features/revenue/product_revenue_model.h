#pragma once

#include "data/repositories/reports/product_revenue.h"
#include "features/revenue/product_revenue_rules.h"

#include <QAbstractListModel>
#include <QList>

namespace korvi::revenue {

// The products of the revenue-by-product list, as shown (sorted and searched), with
// the whole month's figures that their shares and bars are measured against. Each row
// is drawn by ProductRevenueDelegate; the display role is the product's name.
class ProductRevenueModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<data::ProductRevenue> rows, const MonthFigures &month);
    const QList<data::ProductRevenue> &rows() const { return m_rows; }
    const data::ProductRevenue &rowAt(int row) const { return m_rows.at(row); }
    const MonthFigures &month() const { return m_month; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<data::ProductRevenue> m_rows;
    MonthFigures m_month;
};

} // namespace korvi::revenue
