#pragma once

#include <QtGlobal>

#include <optional>

namespace korvi::core {

// The quantity in thousandths that `amount` Ariary buys at `unitPrice` Ariary per
// unit, to the nearest thousandth: (amount × 1000 + unitPrice / 2) / unitPrice in
// integer division. None when either side is below 1 or when the amount does not
// buy a thousandth (500 Ar at 1 500 000 Ar the unit).
std::optional<qint64> quantityForAmount(qint64 amount, qint64 unitPrice);

} // namespace korvi::core
