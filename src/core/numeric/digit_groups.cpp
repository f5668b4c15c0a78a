/*
 * Removes the thousands separators that users and the program put between digit groups, leaving
 * every other character for the number reader to accept or refuse.
 */
#include "core/numeric/digit_groups.h"

namespace korvi::core {

namespace {

bool isGroupSpace(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString joinDigitGroups(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString joined;
    joined.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        // Only a run of spaces directly after a digit can be dropped; "- 5" keeps its space
        // because "-" comes before it.
        if (isGroupSpace(trimmed.at(i)) && !joined.isEmpty() && isAsciiDigit(joined.back())) {
            // A run of spaces is dropped when a digit follows it too.
            qsizetype next = i;
            while (next < trimmed.size() && isGroupSpace(trimmed.at(next)))
                ++next;
            if (next < trimmed.size() && isAsciiDigit(trimmed.at(next))) {
                // i is set just before the next digit so that the loop's ++i lands on it: both
                // spaces of "1  000" are skipped.
                i = next - 1;
                continue;
            }
        }
        joined.append(trimmed.at(i));
    }
    return joined;
}

} // namespace korvi::core
