#pragma once

#include <QList>
#include <QtGlobal>

namespace korvi::core {

// Stock level of one product against its low-stock threshold. `rupture` and
// `faible` are the alert states.
enum class StockStatus { rupture, faible, bas, ok };

// Status of a stock of `stockMilli` thousandths for a threshold given in
// thousandths (the product's whole-unit threshold times 1000).
StockStatus computeStockStatus(qint64 stockMilli, qint64 thresholdMilli);

// True for the states that count as stock alerts.
bool isStockAlert(StockStatus status);

// One product as the stock value sees it: prices are per whole unit.
struct StockValueLine {
    qint64 stockMilli = 0;
    qint64 purchasePrice = 0;
    qint64 salePrice = 0;
};

// Worth of the stock on hand; products at zero or below count for nothing.
struct StockValue {
    qint64 costValue = 0;
    qint64 saleValue = 0;
    int productCount = 0;

    friend bool operator==(const StockValue&, const StockValue&) = default;
};

StockValue computeStockValue(const QList<StockValueLine>& lines);

} // namespace korvi::core
