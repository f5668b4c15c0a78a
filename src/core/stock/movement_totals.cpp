/*
 * Sums a list of movements: quantities in and out by sign, and values of entry and exit movements
 * by type, at unit cost.
 */
#include "core/stock/movement_totals.h"

#include "core/sale/line_total.h"

namespace korvi::core {

MovementTotals computeMovementTotals(const QList<MovementTotalsRecord>& records)
{
    MovementTotals totals;
    for (const MovementTotalsRecord& record : records) {
        // Zero quantities fall on the "in" side and add nothing. Negative quantities add their
        // size to outMilli.
        if (record.qtyMilli >= 0)
            totals.inMilli += record.qtyMilli;
        else
            totals.outMilli -= record.qtyMilli;
        // An unknown cost counts as zero.
        const qint64 cost = record.unitCost.value_or(0);
        // The type is compared exactly. Only exits and entries carry a value; sales and
        // adjustments move quantities only.
        if (record.type == QStringLiteral("exit"))
            totals.exitValue += lineTotalFor(-record.qtyMilli, cost);
        else if (record.type == QStringLiteral("entry"))
            totals.entryValue += lineTotalFor(record.qtyMilli, cost);
    }
    return totals;
}

} // namespace korvi::core
