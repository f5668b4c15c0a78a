#pragma once

#include <QtGlobal>

#include <limits>

// The largest values that a stored amount, quantity or threshold may hold.
//
// Money is whole Ariary and quantities are thousandths of a unit, both 64-bit. The
// products that the program forms from stored values must stay in that range:
//  - a line total is a quantity times a price: 10^6 units × 10^12 Ar = 10^18 Ar, under
//    the 64-bit limit of about 9.2 × 10^18 (lineTotalFor forms qtyMilli × price, at most
//    10^21, in 128 bits before dividing by 1000);
//  - the worth of a stock (stock × purchase price) is bounded the same way;
//  - a threshold in units becomes thousandths: 10^6 × 1000 = 10^9;
//  - sums over many lines (a day, a report, a customer's debts) add in 128 bits and
//    saturate, so no count of bounded lines makes them wrap.
// 10^12 Ar (one thousand billion Ariary) and one million units are far past anything a
// shop sells or keeps, so no real value is refused.
namespace korvi::core {

// A price, a total or any other amount, in Ariary: |amount| ≤ maxAmount.
inline constexpr qint64 maxAmount = 1'000'000'000'000LL;
// A quantity or a threshold in whole units: |quantity| ≤ maxQuantityUnits.
inline constexpr qint64 maxQuantityUnits = 1'000'000LL;
// The same quantity in thousandths of a unit.
inline constexpr qint64 maxQuantityMilli = maxQuantityUnits * 1000;

constexpr bool withinBound(qint64 value, qint64 bound)
{
    return value >= -bound && value <= bound;
}

constexpr bool isAmountInRange(qint64 amount)
{
    return withinBound(amount, maxAmount);
}

constexpr bool isQuantityUnitsInRange(qint64 units)
{
    return withinBound(units, maxQuantityUnits);
}

constexpr bool isQuantityMilliInRange(qint64 milli)
{
    return withinBound(milli, maxQuantityMilli);
}

// A line total of bounded values is a 64-bit value (an overflow here does not compile).
static_assert(maxQuantityUnits * maxAmount <= std::numeric_limits<qint64>::max());

} // namespace korvi::core
