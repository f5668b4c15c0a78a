#pragma once

#include <QtGlobal>

namespace korvi::core::internal {

// Quantity in thousandths × price per whole unit, rounded to the nearest
// Ariary with halves away from zero: the one rounding rule of the till.
qint64 amountOf(qint64 qtyMilli, qint64 unitPrice);

} // namespace korvi::core::internal
