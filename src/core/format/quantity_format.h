#pragma once

#include <QString>
#include <QtGlobal>

namespace korvi::core {

// A quantity in thousandths as a French decimal number: "3", "1,5", "1,005",
// "-0,25"; never a trailing zero after the comma and no grouping.
QString formatQty(qint64 qtyMilli);

// formatQty with the whole part grouped by three: "1 234,5", "-1 234".
QString formatQtyGrouped(qint64 qtyMilli);

// The line under a receipt item: "1,5 × 2 000 Ar".
QString formatQtyTimesPrice(qint64 qtyMilli, qint64 unitPrice);

} // namespace korvi::core
