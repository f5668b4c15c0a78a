/*
 * Inserts the thousands spaces used by amounts and quantities.
 */
#include "core/format/digit_grouping.h"

namespace korvi::core::internal {

QString groupDigits(const QString &digits)
{
    const qsizetype count = digits.size();
    QString out;
    out.reserve(count + count / 3);
    for (qsizetype i = 0; i < count; ++i) {
        // For "1234567" (count 7), spaces go before i = 1 and i = 4.
        if (i > 0 && (count - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

} // namespace korvi::core::internal
