#include "core/reports/profitability.h"

#include "core/numeric/wide_math.h"

#include <algorithm>
#include <limits>

namespace korvi::core {
namespace {

using internal::Wide;

// numerator / denominator (denominator > 0) to the nearest whole number, halves away from zero.
Wide divideRounded(Wide numerator, Wide denominator)
{
    const Wide quotient = numerator / denominator;
    const Wide remainder = numerator % denominator;
    const Wide twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    if (twiceRemainder >= denominator)
        return numerator < 0 ? quotient - 1 : quotient + 1;
    return quotient;
}

// a × b × c / divisor, rounded; the products are taken in 128 bits, which the
// simulator's revenue × price factor × volume factor exceeds in 64 bits from
// about 2.3 × 10^10 Ar. Beyond 128 bits the result is held at the 64-bit bounds.
qint64 scaleRounded(qint64 a, qint64 b, qint64 c, Wide divisor)
{
    Wide product = Wide(a) * Wide(b);
    if (__builtin_mul_overflow(product, Wide(c), &product)) {
        const bool negative = ((a < 0) != (b < 0)) != (c < 0);
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    return internal::clampToInt64(divideRounded(product, divisor));
}

} // namespace

std::optional<qint64> Profitability::grossMarginRateBp() const
{
    if (revenue <= 0)
        return std::nullopt;
    return internal::clampToInt64(divideRounded(Wide(grossMargin) * 10000, revenue));
}

qint64 Profitability::estimatedProfit() const
{
    return internal::saturatedSub(grossMargin, fixedCosts);
}

std::optional<qint64> Profitability::breakEvenRevenue() const
{
    if (fixedCosts < 1)
        return 0;
    const std::optional<qint64> rate = grossMarginRateBp();
    if (!rate || *rate <= 0)
        return std::nullopt;
    // Rounded up: at the break-even revenue the margin must cover the costs.
    const Wide numerator = Wide(fixedCosts) * 10000;
    return internal::clampToInt64((numerator + *rate - 1) / *rate);
}

Profitability simulateProfitability(qint64 priceChangeBp, const Profitability &base, qint64 volumeChangeBp)
{
    const auto factor = [](qint64 changeBp) {
        return changeBp > std::numeric_limits<qint64>::max() - 10000 ? std::numeric_limits<qint64>::max()
                                                                      : std::max<qint64>(0, 10000 + changeBp);
    };
    const qint64 price = factor(priceChangeBp);
    const qint64 volume = factor(volumeChangeBp);
    const qint64 revenue = scaleRounded(base.revenue, price, volume, Wide(100000000));
    const qint64 cost = scaleRounded(internal::saturatedSub(base.revenue, base.grossMargin), volume, 1, Wide(10000));
    return Profitability{
        .revenue = revenue,
        .grossMargin = internal::clampToInt64(Wide(revenue) - Wide(cost)),
        .fixedCosts = base.fixedCosts,
        .inventoryPurchases = base.inventoryPurchases,
    };
}

} // namespace korvi::core
