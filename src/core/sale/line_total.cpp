#include "core/sale/line_total.h"

#include "core/sale/wide_math.h"

namespace korvi::core {

using internal::clampToInt64;
using internal::Wide;
using internal::wideAbs;

namespace {

// Thousandths to units, halves away from zero; computed in 128 bits so that
// the most negative 64-bit value has an absolute value too.
Wide roundThousandths(Wide value)
{
    const Wide magnitude = (wideAbs(value) + 500) / 1000;
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

qint64 lineTotalFor(qint64 qtyMilli, qint64 unitPrice)
{
    return clampToInt64(roundThousandths(Wide(qtyMilli) * unitPrice));
}

qint64 legacyQty(qint64 qtyMilli)
{
    return clampToInt64(roundThousandths(qtyMilli));
}

qint64 applyRateBp(qint64 amount, qint64 rateBp)
{
    if (amount <= 0 || rateBp <= 0)
        return 0;
    return clampToInt64((Wide(amount) * rateBp + 5000) / 10000);
}

} // namespace korvi::core
