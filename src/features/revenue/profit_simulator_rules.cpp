/*
 * Turns profitability figures into the simulator's card texts, and maps slider percents onto the
 * whole numbers that core::simulateProfitability takes.
 */
#include "features/revenue/profit_simulator_rules.h"

#include "core/format/ariary.h"

#include <cmath>

namespace korvi::revenue {

ResultCardLines resultCardLines(const core::Profitability &figures)
{
    const std::optional<qint64> breakEven = figures.breakEvenRevenue();
    return {.sold = core::Ariary::format(figures.revenue),
            .margin = core::Ariary::format(figures.grossMargin),
            .profit = core::Ariary::format(figures.estimatedProfit()),
            .breakEven = breakEven ? core::Ariary::format(*breakEven) : QStringLiteral("—")};
}

core::Profitability simulatorForecast(double priceChangePercent, const core::Profitability &actual,
                                      double volumeChangePercent)
{
    // std::llround rounds halves away from zero.
    return core::simulateProfitability(std::llround(priceChangePercent * 100), actual,
                                       std::llround(volumeChangePercent * 100));
}

QString sliderValueText(double percent)
{
    // The text shows the rounded whole, while the sign test uses the value before rounding.
    const qint64 whole = std::llround(percent);
    return (percent >= 0 ? QStringLiteral("+") : QString()) + QString::number(whole) + QStringLiteral(" %");
}

int sliderDivisions(int minimum)
{
    // Example: a minimum of -50 gives 150 / 5 = 30 divisions; a minimum of -100 gives 40.
    return static_cast<int>(std::lround((100 - minimum) / 5.0));
}

} // namespace korvi::revenue
