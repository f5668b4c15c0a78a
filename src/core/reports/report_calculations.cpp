#include "core/reports/report_calculations.h"

#include "core/numeric/wide_math.h"

#include <algorithm>
#include <numeric>

namespace korvi::core {

QList<qint64> allocateDiscount(const QList<qint64> &weights, qint64 amount)
{
    const qsizetype count = weights.size();
    QList<qint64> shares(count, 0);
    if (count == 0 || amount < 1)
        return shares;

    // A negative weight would take a negative share and push the others past
    // the amount; it takes none instead, so the shares always add up.
    QList<qint64> kept(count);
    std::transform(weights.cbegin(), weights.cend(), kept.begin(), [](qint64 w) { return std::max<qint64>(w, 0); });
    const __int128 total = std::accumulate(kept.cbegin(), kept.cend(), __int128(0));
    if (total < 1)
        return shares;
    const __int128 spread = std::min<__int128>(amount, total);

    QList<qint64> remainders(count);
    __int128 given = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // w × amount can pass 64 bits for large sales; 128 bits cannot overflow here.
        const __int128 scaled = __int128(kept[i]) * spread;
        shares[i] = qint64(scaled / total);
        remainders[i] = qint64(scaled % total);
        given += shares[i];
    }

    QList<qsizetype> order(count);
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&remainders](qsizetype a, qsizetype b) { return remainders[a] > remainders[b]; });
    // Less than one unit per weight is left, so one pass hands it all out.
    for (qsizetype i = 0; i < count && given < spread; ++i, ++given)
        ++shares[order[i]];
    return shares;
}

std::pair<qint64, qint64> historyDayTotals(qint64 collected, const QList<qint64> &totals)
{
    return {collected, internal::clampToInt64(std::accumulate(totals.cbegin(), totals.cend(), internal::Wide(0)))};
}

} // namespace korvi::core
