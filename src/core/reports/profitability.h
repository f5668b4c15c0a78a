#pragma once

#include <QtGlobal>
#include <optional>

namespace korvi::core {

// The figures of the profit simulator for one period, in whole Ariary.
struct Profitability
{
    // "Vendu".
    qint64 revenue = 0;
    // "Marge brute": revenue minus the purchase cost of what was sold.
    qint64 grossMargin = 0;
    // Operating expenses of the period.
    qint64 fixedCosts = 0;
    // Purchases of goods; carried along, no figure here depends on them.
    qint64 inventoryPurchases = 0;

    // "Votre bénéfice estimé": grossMargin - fixedCosts, clamped to the 64-bit range.
    qint64 estimatedProfit() const;

    // grossMargin / revenue in basis points, halves away from zero; none when
    // there is no revenue.
    std::optional<qint64> grossMarginRateBp() const;

    // The revenue at which the gross margin pays the fixed costs, rounded up:
    // 0 without fixed costs, none when the margin rate is not positive.
    std::optional<qint64> breakEvenRevenue() const;

    bool operator==(const Profitability &other) const = default;
};

// The period's figures with prices and sales volume changed by the given
// basis points (-5000 is -50 %): the price change moves the revenue only, the
// volume change moves revenue and cost. Fixed costs and purchases are kept.
// Results beyond the 64-bit range are held at its bounds.
Profitability simulateProfitability(qint64 priceChangeBp, const Profitability &base, qint64 volumeChangeBp);

} // namespace korvi::core
