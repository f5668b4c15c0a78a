#include "core/stock/stock_amounts.h"

namespace korvi::core::internal {

qint64 amountOf(qint64 qtyMilli, qint64 unitPrice)
{
    const qint64 product = qtyMilli * unitPrice;
    // Work on the magnitude as unsigned so that the most negative product
    // still has an absolute value.
    const quint64 magnitude = product < 0 ? 0 - static_cast<quint64>(product)
                                          : static_cast<quint64>(product);
    const auto rounded = static_cast<qint64>((magnitude + 500) / 1000);
    return product < 0 ? -rounded : rounded;
}

} // namespace korvi::core::internal
