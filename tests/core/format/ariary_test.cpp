/*
 * Checks Ariary amount formatting. Digits are grouped by three with ordinary spaces and followed
 * by " Ar", and negatives carry a leading hyphen-minus, right down to the qint64 extremes.
 * formatTakenOff prints an amount being taken off with a U+2212 minus sign and a space. The result
 * must not change with the default locale.
 */
#include "core/format/ariary.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

using korvi::core::Ariary;

namespace {

struct AriaryCase
{
    qint64 amount;
    const char *text;
};

TEST(AriaryFormat, GroupsDigitsByThreeAndAppendsTheUnit)
{
    // qint64 min is included because its magnitude is one more than max, so it cannot be obtained
    // by negating within qint64.
    const AriaryCase cases[] = {
        {0, "0 Ar"},
        {7, "7 Ar"},
        {999, "999 Ar"},
        {1000, "1 000 Ar"},
        {12500, "12 500 Ar"},
        {100000, "100 000 Ar"},
        {999999, "999 999 Ar"},
        {1234567, "1 234 567 Ar"},
        {-1, "-1 Ar"},
        {-999, "-999 Ar"},
        {-1500, "-1 500 Ar"},
        {-100000, "-100 000 Ar"},
        {std::numeric_limits<qint64>::max(), "9 223 372 036 854 775 807 Ar"},
        {std::numeric_limits<qint64>::min(), "-9 223 372 036 854 775 808 Ar"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Ariary::format(c.amount), QString::fromUtf8(c.text)) << "amount " << c.amount;
}

TEST(AriaryFormat, AnAmountTakenOffCarriesTheMinusSignAndASpace)
{
    // The U+2212 minus sign is used here, even for zero, rather than the hyphen-minus used for
    // negatives.
    EXPECT_EQ(Ariary::formatTakenOff(500), QStringLiteral("\u2212 500 Ar"));
    EXPECT_EQ(Ariary::formatTakenOff(12500), QStringLiteral("\u2212 12 500 Ar"));
    EXPECT_EQ(Ariary::formatTakenOff(0), QStringLiteral("\u2212 0 Ar"));
}

TEST(AriaryFormat, UsesOrdinarySpacesWhateverTheLocale)
{
    const QLocale previous;
    // A French default locale is set to make sure it has no effect. The old default is restored
    // before the checks, so a failure cannot change the locale for later tests. Neither no-break
    // space (U+00A0 or U+202F) may appear.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString text = Ariary::format(1234567);
    QLocale::setDefault(previous);
    EXPECT_EQ(text, QStringLiteral("1 234 567 Ar"));
    EXPECT_FALSE(text.contains(QChar(0x00A0)));
    EXPECT_FALSE(text.contains(QChar(0x202F)));
}

} // namespace
