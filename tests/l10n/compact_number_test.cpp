/*
 * Checks compactNumber's short French forms: plain below 1000, then "k", "M" and "Md" with a comma
 * decimal, a non-breaking space before the unit and rounding halves away from zero.
 */
#include "l10n/compact_number.h"

#include <gtest/gtest.h>

namespace korvi::l10n {
namespace {

struct CompactCase
{
    qint64 value;
    const char16_t *expected;
};

TEST(CompactNumber, ShortFrenchForms)
{
    // Worked examples: 1250 is 1.25 k, and a half rounds up to "1,3 k". 9960 is 9.96 k, which
    // rounds to 10 and is shown without a decimal. 999999 would round to 1000 k, so it moves up to
    // "1 M". "Md" is the largest unit, so 5e12 stays "5000 Md". For the minimum qint64, its
    // magnitude 9223372036854775808 / 1e9 ≈ 9223372036.85 must round to 9223372037 without
    // overflowing on negation. Negative values mirror positive ones.
    const CompactCase cases[] = {
        {0, u"0"},
        {7, u"7"},
        {999, u"999"},
        {1000, u"1\u00A0k"},
        {1200, u"1,2\u00A0k"},
        {1250, u"1,3\u00A0k"},   // halves away from zero
        {1949, u"1,9\u00A0k"},
        {9960, u"10\u00A0k"},
        {12345, u"12\u00A0k"},
        {15500, u"16\u00A0k"},
        {999499, u"999\u00A0k"},
        {999999, u"1\u00A0M"},   // never "1000 k"
        {1000000, u"1\u00A0M"},
        {1500000, u"1,5\u00A0M"},
        {25000000, u"25\u00A0M"},
        {1000000000, u"1\u00A0Md"},
        {2300000000, u"2,3\u00A0Md"},
        {5000000000000, u"5000\u00A0Md"},
        {-1200, u"-1,2\u00A0k"},
        {-999, u"-999"},
        {std::numeric_limits<qint64>::min(), u"-9223372037\u00A0Md"},
    };
    // The value is streamed into the failure message so the failing row is identifiable.
    for (const CompactCase &c : cases)
        EXPECT_EQ(compactNumber(c.value), QString::fromUtf16(c.expected)) << "value " << c.value;
}

} // namespace
} // namespace korvi::l10n
