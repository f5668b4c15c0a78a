/*
 * Implements the saturating 64-bit arithmetic: each operation is done in 128 bits and the result
 * clamped into the qint64 range.
 */
#include "core/numeric/wide_math.h"

#include <limits>

namespace korvi::core::internal {

qint64 clampToInt64(Wide value)
{
    if (value > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (value < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

qint64 saturatedAdd(qint64 a, qint64 b)
{
    // saturatedAdd(max, 1) gives max instead of wrapping round to min.
    return clampToInt64(Wide(a) + b);
}

qint64 saturatedSub(qint64 a, qint64 b)
{
    return clampToInt64(Wide(a) - b);
}

qint64 saturatedMul(qint64 a, qint64 b)
{
    // Two 64-bit factors fit in 127 bits.
    return clampToInt64(Wide(a) * b);
}

} // namespace korvi::core::internal
