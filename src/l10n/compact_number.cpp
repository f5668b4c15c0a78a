/*
 * Writes a signed whole number in the short French form with k, M and Md. compactNumber takes the
 * magnitude as unsigned and puts the minus sign back afterwards. compactMagnitude starts at the
 * largest unit not above the magnitude. It writes tenths below ten of that unit and whole units
 * above. When the rounding reaches 1000 it moves on to the next unit.
 */
#include "l10n/compact_number.h"

#include <array>

namespace korvi::l10n {

namespace {

struct CompactUnit
{
    quint64 divisor;
    const char16_t *suffix;
};

// Ordered by growing divisor, which the unit search and the carry to the next unit both rely on.
constexpr std::array<CompactUnit, 3> kUnits{{
    {1'000ULL, u"k"},
    {1'000'000ULL, u"M"},
    {1'000'000'000ULL, u"Md"},
}};

// `magnitude` / `divisor` rounded to tenths, halves away from zero, in tenths.
quint64 roundedTenths(quint64 magnitude, quint64 divisor)
{
    // The smallest divisor is 1000, so step is at least 100 and never zero.
    const quint64 step = divisor / 10;
    return magnitude / step + (magnitude % step >= step / 2 ? 1 : 0);
}

// Whole units, halves away from zero.
quint64 roundedUnits(quint64 magnitude, quint64 divisor)
{
    return magnitude / divisor + (magnitude % divisor >= divisor / 2 ? 1 : 0);
}

QString compactMagnitude(quint64 magnitude)
{
    if (magnitude < 1000)
        return QString::number(magnitude);
    std::size_t unit = 0;
    // Takes the largest unit whose divisor the magnitude reaches. 2 500 000 stops at M.
    while (unit + 1 < kUnits.size() && magnitude >= kUnits[unit + 1].divisor)
        ++unit;
    for (;; ++unit) {
        const CompactUnit &u = kUnits[unit];
        const bool lastUnit = unit + 1 == kUnits.size();
        QString number;
        // Trace of 999 999: k is chosen and the value is not below 10 000. roundedUnits gives 999
        // + 1 = 1000, so the loop carries on to M. There the tenths are 9 + 1 = 10, which prints
        // "1 M".
        if (magnitude < 10 * u.divisor) {
            const quint64 tenths = roundedTenths(magnitude, u.divisor);
            number = QString::number(tenths / 10);
            if (tenths % 10 != 0)
                number += u',' + QString::number(tenths % 10);
        } else {
            const quint64 units = roundedUnits(magnitude, u.divisor);
            // The last unit has no next one, so Md can show 1000 or more.
            if (units >= 1000 && !lastUnit)
                continue; // 999 999 is "1 M", not "1000 k"
            number = QString::number(units);
        }
        return number + QChar(0x00A0) + QString::fromUtf16(u.suffix);
    }
}

} // namespace

QString compactNumber(qint64 value)
{
    // Unsigned magnitude so that the most negative value has one too.
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString text = compactMagnitude(magnitude);
    return value < 0 ? u'-' + text : text;
}

} // namespace korvi::l10n
