#pragma once

#include <QtGlobal>

// Amounts and quantities are 64-bit, and their products or sums can pass that range
// with absurd inputs (a damaged backup, a row received from another device). Rules,
// reports and cash figures compute in 128 bits or clamp, so that no input makes them
// wrap around: signed overflow is undefined behaviour.
namespace korvi::core::internal {

using Wide = __int128;

// The value clamped to the 64-bit range.
qint64 clampToInt64(Wide value);

inline Wide wideAbs(Wide value)
{
    return value < 0 ? -value : value;
}

// a + b, a - b and a × b clamped to the 64-bit range.
qint64 saturatedAdd(qint64 a, qint64 b);
qint64 saturatedSub(qint64 a, qint64 b);
qint64 saturatedMul(qint64 a, qint64 b);

} // namespace korvi::core::internal
