#include "data/local/tables/product_quantity.h"

#include "data/local/tables/products_table.h"

namespace korvi::data {

ProductQuantity::ProductQuantity(const Product &product)
    : m_stockMilli(product.stockQtyMilli.value_or(product.stockQty * 1000))
    , m_thresholdMilli(product.lowStockThreshold * 1000)
{
}

core::StockStatus ProductQuantity::stockStatus() const
{
    return core::computeStockStatus(m_stockMilli, m_thresholdMilli);
}

} // namespace korvi::data
