#pragma once

#include "core/reports/profitability.h"

#include <QString>

namespace korvi::revenue {

// The four values of a simulator result card, already written out.
struct ResultCardLines
{
    QString sold;      // "Vendu"
    QString margin;    // "Marge brute"
    QString profit;    // "Votre bénéfice estimé"
    QString breakEven; // "Seuil de rentabilité", "—" when the margin pays nothing

    bool operator==(const ResultCardLines &other) const = default;
};

ResultCardLines resultCardLines(const core::Profitability &figures);

// The forecast for slider positions given in percent (halves away from zero when
// turned into basis points).
core::Profitability simulatorForecast(double priceChangePercent, const core::Profitability &actual,
                                      double volumeChangePercent);

// "+10 %", "+0 %", "-25 %".
QString sliderValueText(double percent);

// Divisions of a slider from `minimum` to 100 in steps of 5 points.
int sliderDivisions(int minimum);

} // namespace korvi::revenue
