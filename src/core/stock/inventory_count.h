#pragma once

#include <QList>
#include <QtGlobal>

namespace korvi::core {

// One product of an inventory: its recorded stock, the stock counted (the
// recorded stock when the field was left empty) and its purchase price.
struct InventoryCount {
    qint64 expectedMilli = 0;
    qint64 countedMilli = 0;
    qint64 purchasePrice = 0;
};

// The figures shown above the inventory list. Both values are positive:
// shortages and surpluses never cancel each other out.
struct InventorySummary {
    int gapCount = 0;
    qint64 shortageValue = 0;
    qint64 surplusValue = 0;

    friend bool operator==(const InventorySummary&, const InventorySummary&) = default;
};

InventorySummary summarizeInventory(const QList<InventoryCount>& counts);

} // namespace korvi::core
