#include "data/local/prefs/auto_daily_goal.h"

#include <cmath>

namespace korvi::data {

std::optional<qint64> autoDailyGoal(const QList<qint64> &dailyTotals)
{
    double sum = 0;
    int count = 0;
    for (qint64 total : dailyTotals) {
        if (total > 0) {
            sum += static_cast<double>(total);
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    const double mean = sum / count;
    // In this order on purpose: a mean less than 1 above a multiple of 5000 stays at
    // that multiple (10000.5 gives 10000), a whole mean is rounded up.
    const double steps = std::trunc((mean + 5000 - 1) / 5000);
    const qint64 goal = static_cast<qint64>(steps) * 5000;
    return goal < 5000 ? 5000 : goal;
}

} // namespace korvi::data
