#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

namespace korvi::data {

// A suggested daily goal from recent day totals (Ariary): the mean of the days above 0
// rounded up to a multiple of 5000, at least 5000; none when no day is above 0.
std::optional<qint64> autoDailyGoal(const QList<qint64> &dailyTotals);

} // namespace korvi::data
