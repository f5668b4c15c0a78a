#pragma once

#include "core/coaching/coaching_input.h"
#include "core/coaching/coaching_tip.h"

#include <QList>

namespace korvi::core {

// The tips for a week's indicators, in a fixed order: sales trend, rising
// days, stock, best seller, dormant products, best weekday, average ticket,
// missing costs. Never empty: either `noSales` or `raiseTicket` is present.
QList<CoachingTip> buildCoachingTips(const CoachingInput &input);

} // namespace korvi::core
