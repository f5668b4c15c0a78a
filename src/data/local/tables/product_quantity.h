#pragma once

#include "core/stock/stock_status.h"

#include <QtGlobal>

namespace korvi::data {

struct Product;

// The stock of a product as every reader takes it.
class ProductQuantity
{
public:
    explicit ProductQuantity(const Product &product);

    // stock_qty_milli when set, otherwise stock_qty × 1000 (the thousandths win even
    // where the two disagree).
    qint64 stockMilli() const { return m_stockMilli; }
    // The stock status of the stock in thousandths against the threshold × 1000.
    core::StockStatus stockStatus() const;

private:
    qint64 m_stockMilli;
    qint64 m_thresholdMilli;
};

} // namespace korvi::data
