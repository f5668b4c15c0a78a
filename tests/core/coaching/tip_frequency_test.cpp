/*
 * Checks how tip frequencies map to their stored text codes and to the shop-day hours at which
 * tips are shown, through tipFrequencyFromCode, tipFrequencyCode and hoursFor. Reading a code
 * trims surrounding whitespace but otherwise matches exactly and is case-sensitive. Anything not
 * recognised reads as every2h, which is also kDefaultTipFrequency.
 */
#include "core/coaching/tip_frequency.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

TEST(TipFrequencyTest, ReadsStoredCodes)
{
    struct Case
    {
        const char *code;
        TipFrequency expected;
    };
    // Spaces, tabs and line ends around a code are dropped. A different case, an inner space or an
    // unknown code is not forgiven, and each of those reads as every2h.
    const Case cases[] = {
        {"hourly", TipFrequency::hourly},
        {"2h", TipFrequency::every2h},
        {"3h", TipFrequency::every3h},
        {"4h", TipFrequency::every4h},
        {"  3h \n", TipFrequency::every3h},
        {"\t4h\r\n", TipFrequency::every4h},
        {"3H", TipFrequency::every2h},
        {"HOURLY", TipFrequency::every2h},
        {"", TipFrequency::every2h},
        {"   ", TipFrequency::every2h},
        {"souvent", TipFrequency::every2h},
        {"5h", TipFrequency::every2h},
        {"3 h", TipFrequency::every2h},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tipFrequencyFromCode(QString::fromUtf8(c.code)), c.expected)
            << "code \"" << c.code << "\"";
    }
}

TEST(TipFrequencyTest, CodeReadsBackToTheSameFrequency)
{
    // Round trip: writing each of the four frequencies as a code and reading it back must give the
    // same frequency.
    for (TipFrequency f : {TipFrequency::hourly, TipFrequency::every2h,
                           TipFrequency::every3h, TipFrequency::every4h}) {
        EXPECT_EQ(tipFrequencyFromCode(tipFrequencyCode(f)), f) << tipFrequencyCode(f).toStdString();
    }
    EXPECT_EQ(tipFrequencyCode(TipFrequency::hourly), QStringLiteral("hourly"));
    EXPECT_EQ(tipFrequencyCode(TipFrequency::every2h), QStringLiteral("2h"));
}

TEST(TipFrequencyTest, HoursOfTheShopDay)
{
    // Hours run from 8 to 18 inclusive, stepping by the interval from 8. So every3h gives 8, 11,
    // 14 and 17 and stops before 20, and every4h stops at 16.
    EXPECT_EQ(hoursFor(TipFrequency::hourly),
              (QList<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(hoursFor(TipFrequency::every2h), (QList<int>{8, 10, 12, 14, 16, 18}));
    EXPECT_EQ(hoursFor(TipFrequency::every3h), (QList<int>{8, 11, 14, 17}));
    EXPECT_EQ(hoursFor(TipFrequency::every4h), (QList<int>{8, 12, 16}));
    EXPECT_EQ(kDefaultTipFrequency, TipFrequency::every2h);
}

} // namespace
} // namespace korvi::core
