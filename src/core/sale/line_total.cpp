#include "core/sale/line_total.h"

#include "core/numeric/digit_groups.h"
#include "core/numeric/value_bounds.h"
#include "core/numeric/wide_math.h"

#include <QRegularExpression>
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

namespace {

// The text with its thousands spaces dropped (joinDigitGroups) and a comma as the
// decimal point; none when what is left is not plain decimal digits with at most one
// point ("1e3", "0x10", "1.2.3" and signs other than a leading "+" are no quantity).
std::optional<QString> cleanedQtyText(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^\\+?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    QString cleaned = joinDigitGroups(text).replace(u',', u'.');
    if (!decimal.match(cleaned).hasMatch())
        return std::nullopt;
    if (cleaned.startsWith(u'+'))
        cleaned.remove(0, 1);
    if (cleaned.startsWith(u'.'))
        cleaned.prepend(u'0');
    return cleaned;
}

} // namespace

bool isQtyPastBound(const QString &text)
{
    const std::optional<QString> cleaned = cleanedQtyText(text);
    bool ok = false;
    const double value = cleaned ? cleaned->toDouble(&ok) : 0;
    return ok && !parseQty(text, true) && std::round(value * 1000) > double(maxQuantityMilli);
}

std::optional<qint64> parseQty(const QString &text, bool allowZero)
{
    const std::optional<QString> cleaned = cleanedQtyText(text);
    if (!cleaned)
        return std::nullopt;
    bool ok = false;
    const double value = cleaned->toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || (value == 0 && !allowZero))
        return std::nullopt;
    // std::round takes halves away from zero. A quantity past the stored bound
    // could not be multiplied by a price without overflowing, so it is refused.
    const double milli = std::round(value * 1000);
    if (milli > double(maxQuantityMilli))
        return std::nullopt;
    const auto q = static_cast<qint64>(milli);
    if (q == 0 && !allowZero)
        return std::nullopt;
    return q;
}

} // namespace korvi::core
