/*
 * Holds the product lines of the stock screen, one emoji per line and a flag for the actions
 * button, and hands each field out through its roles. setProducts swaps all three inside one model
 * reset, so views drop every old row at once. rowOf finds a line by scanning the ids in order.
 */
#include "features/stock/desktop/desktop_stock_product_model.h"

#include "features/stock/stock_listing.h"

namespace korvi::stock {

void DesktopStockProductModel::setProducts(QList<data::Product> products, QList<QString> emojis, bool withActions)
{
    beginResetModel();
    m_products = std::move(products);
    m_emojis = std::move(emojis);
    m_withActions = withActions;
    endResetModel();
}

int DesktopStockProductModel::rowOf(const QString &productId) const
{
    for (qsizetype i = 0; i < m_products.size(); ++i) {
        if (m_products[i].id == productId)
            return int(i);
    }
    return -1;
}

int DesktopStockProductModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_products.size());
}

QVariant DesktopStockProductModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end of the product list give an empty value instead of reading out of range.
    if (!index.isValid() || index.row() >= m_products.size())
        return {};
    const data::Product &product = m_products.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return data::productDisplayName(product);
    case ProductIdRole: return product.id;
    case KeyRole: return QString(QStringLiteral("desktop-stock-product-") + product.id);
    // QList::value gives an empty string when the emoji list is shorter than the product list.
    case EmojiRole: return m_emojis.value(index.row());
    case PhotoRole: return product.photoPath.value_or(QString());
    case StockRole: return productStockMilli(product);
    case ThresholdRole: return product.lowStockThreshold;
    default: return {};
    }
}

} // namespace korvi::stock
