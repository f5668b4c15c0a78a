#include "data/repositories/reports/margin_health.h"

namespace korvi::data {

MarginHealth marginHealthOf(qint64 revenue, qint64 margin)
{
    if (revenue <= 0 || margin <= 0)
        return MarginHealth::loss;
    // margin × 10000 / revenue < 1000 is margin × 10 < revenue; in 128 bits so that no
    // product overflows and no rounding of a real division moves a boundary.
    const __int128 m = margin;
    const __int128 r = revenue;
    if (m * 10 < r)
        return MarginHealth::veryLow;
    if (m * 20 < r * 3)
        return MarginHealth::watch;
    return MarginHealth::healthy;
}

} // namespace korvi::data
