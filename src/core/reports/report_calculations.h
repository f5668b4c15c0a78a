#pragma once

#include <QList>
#include <QtGlobal>
#include <utility>

namespace korvi::core {

// Spreads `amount` over the weights in proportion to them, by largest
// remainder: the shares add up to the amount, or to the sum of the weights
// when the amount is larger. Ties in remainder go to the earlier weight. A
// negative weight counts as 0 and takes no share. No weights give no shares;
// an amount or a weight sum below 1 gives a 0 for every weight.
QList<qint64> allocateDiscount(const QList<qint64> &weights, qint64 amount);

// The day's figures of the sales history: the collected amount as given and
// the sum of the day's sale totals.
std::pair<qint64, qint64> historyDayTotals(qint64 collected, const QList<qint64> &totals);

} // namespace korvi::core
