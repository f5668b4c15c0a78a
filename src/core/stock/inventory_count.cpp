/*
 * Counts the products whose counted stock differs from the recorded stock, and values the
 * shortages and surpluses separately at purchase price.
 */
#include "core/stock/inventory_count.h"

#include "core/sale/line_total.h"

namespace korvi::core {

InventorySummary summarizeInventory(const QList<InventoryCount>& counts)
{
    InventorySummary summary;
    for (const InventoryCount& count : counts) {
        // Counted minus expected: counting 2 000 where 3 000 were recorded gives -1 000, a
        // shortage.
        const qint64 difference = count.countedMilli - count.expectedMilli;
        if (difference == 0)
            continue;
        ++summary.gapCount;
        const qint64 value = lineTotalFor(difference, count.purchasePrice);
        if (difference < 0)
            summary.shortageValue -= value;
        else
            summary.surplusValue += value;
    }
    return summary;
}

} // namespace korvi::core
