#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvi::core {

// The indicators of the current week from which coaching tips are derived.
// "The week" is the reports' rolling seven days ending today.
struct CoachingInput
{
    qint64 revenue = 0;         // Ariary, current week
    qint64 previousRevenue = 0; // Ariary, the seven days before
    int salesCount = 0;         // completed sales of the current week
    int outOfStockCount = 0;    // active products out of stock
    int lowStockCount = 0;      // active products low in stock
    std::optional<QString> topProductName; // best seller of the week
    bool topProductLow = false; // the best seller is out of stock or low
    int dormantCount = 0;       // older than 7 days, nothing sold in 30 days
    std::optional<int> bestWeekday; // 1 = Monday ... 7 = Sunday, over 55 days
    int missingCostCount = 0;   // sold at a price but bought at 0
    int risingDays = 0;         // consecutive days of growing revenue, ending today

    friend bool operator==(const CoachingInput &, const CoachingInput &) = default;
};

} // namespace korvi::core
