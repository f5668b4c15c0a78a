#include "data/local/tables/product_quantity.h"

#include "core/numeric/wide_math.h"
#include "data/local/tables/products_table.h"

namespace korvi::data {

// A file written before the values were bounded (or edited by hand) may hold any
// 64-bit value: the thousandths saturate instead of wrapping.
ProductQuantity::ProductQuantity(const Product &product)
    : m_stockMilli(product.stockQtyMilli.value_or(core::internal::saturatedMul(product.stockQty, 1000)))
    , m_thresholdMilli(core::internal::saturatedMul(product.lowStockThreshold, 1000))
{
}

core::StockStatus ProductQuantity::stockStatus() const
{
    return core::computeStockStatus(m_stockMilli, m_thresholdMilli);
}

} // namespace korvi::data
