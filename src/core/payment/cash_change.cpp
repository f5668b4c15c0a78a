#include "core/payment/cash_change.h"

#include "core/numeric/wide_math.h"

#include <algorithm>
#include <limits>

namespace korvi::core {

// Differences are clamped to the 64-bit range, so extreme typed amounts cannot wrap.
using internal::saturatedSub;

qint64 CashChange::missing() const
{
    if (!m_received)
        return 0;
    return std::max<qint64>(0, saturatedSub(m_due, *m_received));
}

qint64 CashChange::change() const
{
    if (!m_received)
        return 0;
    return std::max<qint64>(0, saturatedSub(*m_received, m_due));
}

QList<qint64> suggestedTenders(qint64 due)
{
    if (due < 1)
        return {};
    QList<qint64> candidates;
    for (const qint64 step : {1000, 5000, 10000, 20000}) {
        qint64 next = 0;
        // A multiple past the 64-bit range is no amount anyone hands over.
        if (!__builtin_mul_overflow(step, due / step + 1, &next))
            candidates.append(next);
    }
    for (const qint64 note : {500, 1000, 2000, 5000, 10000, 20000})
        candidates.append(note);
    candidates.removeIf([due](qint64 amount) { return amount <= due; });
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (candidates.size() > 3)
        candidates.resize(3);
    return candidates;
}

} // namespace korvi::core
