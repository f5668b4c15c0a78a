#pragma once

#include <QtGlobal>

#include <limits>

// Amounts and quantities are 64-bit, and their products or sums can pass that
// range with absurd inputs. The rules compute in 128 bits and clamp the result
// so that no input makes them wrap around or misbehave.
namespace korvi::core::internal {

using Wide = __int128;

inline qint64 clampToInt64(Wide value)
{
    if (value > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (value < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

inline Wide wideAbs(Wide value)
{
    return value < 0 ? -value : value;
}

} // namespace korvi::core::internal

namespace korvi::core::internal {

// a + b clamped to the 64-bit range.
inline qint64 saturatedAdd(qint64 a, qint64 b)
{
    return clampToInt64(Wide(a) + b);
}

} // namespace korvi::core::internal
