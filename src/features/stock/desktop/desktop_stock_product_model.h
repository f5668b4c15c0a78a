#pragma once

#include "data/local/tables/products_table.h"

#include <QAbstractListModel>
#include <QList>

namespace korvi::stock {

// The product lines of the administrator's stock screen, drawn by
// DesktopStockProductDelegate. The display role is the display name; KeyRole is the
// line's key "desktop-stock-product-" + id.
class DesktopStockProductModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { ProductIdRole = Qt::UserRole + 1, KeyRole, EmojiRole, PhotoRole, StockRole, ThresholdRole };

    using QAbstractListModel::QAbstractListModel;

    // The products in their order, the emoji of each, and whether the actions menu shows.
    void setProducts(QList<data::Product> products, QList<QString> emojis, bool withActions);
    const QList<data::Product> &products() const { return m_products; }
    bool withActions() const { return m_withActions; }
    // The line of a product, or -1.
    int rowOf(const QString &productId) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<data::Product> m_products;
    QList<QString> m_emojis;
    bool m_withActions = false;
};

} // namespace korvi::stock
