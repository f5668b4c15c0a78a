/*
 * Classifies a product's stock against its low-stock threshold and totals the cost and sale worth
 * of the stock on hand, both working in thousandths of a unit.
 */
#include "core/stock/stock_status.h"

#include "core/sale/line_total.h"

#include <cmath>
#include <limits>

namespace korvi::core {

namespace {

// 1.5 × threshold, rounded half away from zero. A threshold so large that the
// product leaves the 64-bit range saturates instead of overflowing.
qint64 comfortLimit(qint64 thresholdMilli)
{
    const double limit = 1.5 * static_cast<double>(thresholdMilli);
    // Just under the largest qint64 (about 9.22e18), so llround only ever sees values it can
    // represent.
    constexpr double maxExact = 9.2e18;
    if (limit >= maxExact)
        return std::numeric_limits<qint64>::max();
    if (limit <= -maxExact)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::llround(limit));
}

} // namespace

StockStatus computeStockStatus(qint64 stockMilli, qint64 thresholdMilli)
{
    // With a threshold of 10000 (10 units): 0 or less is rupture, 10000 is faible, 15000 is bas,
    // 15001 is ok. With a threshold of 0, any positive stock is ok.
    if (stockMilli <= 0)
        return StockStatus::rupture;
    if (stockMilli <= thresholdMilli)
        return StockStatus::faible;
    return stockMilli > comfortLimit(thresholdMilli) ? StockStatus::ok : StockStatus::bas;
}

bool isStockAlert(StockStatus status)
{
    return status == StockStatus::rupture || status == StockStatus::faible;
}

StockValue computeStockValue(const QList<StockValueLine>& lines)
{
    StockValue value;
    for (const StockValueLine& line : lines) {
        // Products at zero or below are neither counted nor valued.
        if (line.stockMilli <= 0)
            continue;
        ++value.productCount;
        value.costValue += lineTotalFor(line.stockMilli, line.purchasePrice);
        value.saleValue += lineTotalFor(line.stockMilli, line.salePrice);
    }
    return value;
}

} // namespace korvi::core
