#pragma once

#include <QtGlobal>

namespace korvi::core {

// The amount of a quantity in thousandths at a unit price, to the nearest
// Ariary with halves away from zero: sign(p) * ((|p| + 500) / 1000) with
// p = qtyMilli * unitPrice. The one rounding rule for quantity x price (line
// totals, stock values, margins, documents). 1.5 x 333 gives 500.
qint64 lineTotalFor(qint64 qtyMilli, qint64 unitPrice);

// Whole units of a quantity in thousandths, by the same rounding: the value
// written in the older whole-unit columns beside the thousandths.
qint64 legacyQty(qint64 qtyMilli);

// A rate in basis points applied to an amount: (amount * rateBp + 5000) / 10000,
// and 0 when either side is not positive.
qint64 applyRateBp(qint64 amount, qint64 rateBp);

} // namespace korvi::core
