#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvi::core {

// How a coaching tip is coloured; `warn` tips are counted as points to watch.
enum class CoachingTone { good, warn, info };

// What a coaching tip is about; the screens turn each kind into its sentence.
enum class CoachingTipKind {
    noSales,     // value 0
    revenueUp,   // value: growth in percent
    revenueDown, // value: drop in percent, positive
    rising,      // value: consecutive rising days
    restock,     // value: products out of stock
    lowStock,    // value: products low in stock
    topRestock,  // value 0, productName: the best seller, low in stock
    pushTop,     // value 0, productName: the best seller
    dormant,     // value: products that sold nothing for 30 days
    bestDay,     // value: weekday, 1 = Monday ... 7 = Sunday
    raiseTicket, // value: average ticket in Ariary
    missingCost, // value: products without a purchase price
    allGood,
};

struct CoachingTip
{
    CoachingTone tone = CoachingTone::info;
    CoachingTipKind kind = CoachingTipKind::allGood;
    qint64 value = 0;
    std::optional<QString> productName;

    friend bool operator==(const CoachingTip &, const CoachingTip &) = default;
};

} // namespace korvi::core
