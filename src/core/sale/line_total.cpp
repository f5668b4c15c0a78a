#include "core/sale/line_total.h"

#include "core/numeric/wide_math.h"

#include <cmath>

namespace korvi::core {

using internal::clampToInt64;
using internal::Wide;
using internal::wideAbs;

namespace {

// Thousandths to units, halves away from zero; computed in 128 bits so that
// the most negative 64-bit value has an absolute value too.
Wide roundThousandths(Wide value)
{
    const Wide magnitude = (wideAbs(value) + 500) / 1000;
    return value < 0 ? -magnitude : magnitude;
}

} // namespace

qint64 lineTotalFor(qint64 qtyMilli, qint64 unitPrice)
{
    return clampToInt64(roundThousandths(Wide(qtyMilli) * unitPrice));
}

qint64 legacyQty(qint64 qtyMilli)
{
    return clampToInt64(roundThousandths(qtyMilli));
}

qint64 applyRateBp(qint64 amount, qint64 rateBp)
{
    if (amount <= 0 || rateBp <= 0)
        return 0;
    return clampToInt64((Wide(amount) * rateBp + 5000) / 10000);
}

std::optional<qint64> parseQty(const QString &text, bool allowZero)
{
    QString cleaned = text;
    cleaned.remove(u' ').replace(u',', u'.');
    cleaned = cleaned.trimmed();
    if (cleaned.isEmpty())
        return std::nullopt;
    if (cleaned.startsWith(u'.'))
        cleaned.prepend(u'0');
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || (value == 0 && !allowZero))
        return std::nullopt;
    // std::round takes halves away from zero. A quantity past the 64-bit range
    // cannot be held and is refused rather than wrapped.
    const double milli = std::round(value * 1000);
    if (milli >= 9223372036854775808.0)
        return std::nullopt;
    const auto q = static_cast<qint64>(milli);
    if (q == 0 && !allowZero)
        return std::nullopt;
    return q;
}

} // namespace korvi::core
