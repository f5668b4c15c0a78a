#pragma once

#include "core/coaching/coaching_tip.h"

#include <QString>

namespace korvi::dashboard {

// The French sentence of a coaching tip, by its kind, with its value and product name
// (an absent name reads as empty between the guillemets).
QString coachingTipText(const core::CoachingTip &tip);

} // namespace korvi::dashboard
