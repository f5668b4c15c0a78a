/*
 * Checks how stored loyalty tiers are parsed, encoded and matched to a customer's spending.
 * Parsing accepts only a JSON array. It keeps tiers with a non-blank trimmed name, a plain integer
 * threshold of zero or more, and a rate from 1 to 10000 basis points. The kept tiers are sorted by
 * threshold, with ties in stored order, while encoding writes the list unchanged. tierFor picks
 * the highest threshold reached and nextTierFor the lowest one not yet reached.
 */
#include "core/loyalty/loyalty_tier.h"

#include <QSet>

#include <gtest/gtest.h>

namespace korvi::core {

// Lets gtest print a tier in failure messages through its toString form.
void PrintTo(const LoyaltyTier& tier, std::ostream* os)
{
    *os << tier.toString().toStdString();
}

namespace {

// Builds a tier from its name, threshold and rate in basis points: tier("Or", 100000, 1000) is 10
// % from 100 000 Ar.
LoyaltyTier tier(const char* name, qint64 threshold, qint64 percentBp)
{
    return {QString::fromUtf8(name), threshold, percentBp};
}

using Tiers = QList<LoyaltyTier>;

TEST(LoyaltyTierTest, ParsingKeepsValidTiersSortedByThreshold)
{
    struct Case {
        const char* name;
        std::optional<QString> text;
        Tiers expected;
    };
    // A missing text reads as no tiers, the same as blank or non-array text.
    const Case cases[] = {
        {"null", std::nullopt, {}},
        {"blank", QStringLiteral("  "), {}},
        {"not JSON", QStringLiteral("Or: 5%"), {}},
        {"object", QStringLiteral("{\"name\":\"Or\",\"threshold\":0,\"percentBp\":500}"), {}},
        {"invalid tiers dropped",
         QStringLiteral("[{\"name\":\"Bronze\",\"threshold\":0,\"percentBp\":200},"
                        "{\"name\":\"Zéro\",\"threshold\":0,\"percentBp\":0},"
                        "{\"name\":\"Trop\",\"threshold\":0,\"percentBp\":10001},"
                        "{\"name\":\"  \",\"threshold\":0,\"percentBp\":100},"
                        "{\"name\":\"Négatif\",\"threshold\":-1,\"percentBp\":100}]"),
         {tier("Bronze", 0, 200)}},
        {"fraction or exponent is not an integer",
         QStringLiteral("[{\"name\":\"A\",\"threshold\":50000.0,\"percentBp\":100},"
                        "{\"name\":\"B\",\"threshold\":5e4,\"percentBp\":100},"
                        "{\"name\":\"C\",\"threshold\":50000,\"percentBp\":100.0}]"),
         {}},
        {"wrong types and missing keys",
         QStringLiteral("[{\"name\":1,\"threshold\":0,\"percentBp\":100},"
                        "{\"name\":\"A\",\"threshold\":\"0\",\"percentBp\":100},"
                        "{\"name\":\"B\",\"percentBp\":100},\"C\",null,"
                        "{\"name\":\"D\",\"threshold\":18446744073709551615,\"percentBp\":100}]"),
         {}},
        {"full rate, name trimmed, key order free",
         QStringLiteral("[{\"percentBp\":10000,\"threshold\":5,\"name\":\"  Platine \"}]"),
         {tier("Platine", 5, 10000)}},
        {"sorted, equal thresholds in stored order",
         QStringLiteral("[{\"name\":\"Or\",\"threshold\":100000,\"percentBp\":1000},"
                        "{\"name\":\"Bronze\",\"threshold\":0,\"percentBp\":200},"
                        "{\"name\":\"Argent\",\"threshold\":50000,\"percentBp\":500},"
                        "{\"name\":\"Argent bis\",\"threshold\":50000,\"percentBp\":600}]"),
         {tier("Bronze", 0, 200), tier("Argent", 50000, 500), tier("Argent bis", 50000, 600),
          tier("Or", 100000, 1000)}},
    };
    // Each of these drops its own tier without failing the rest: a zero rate or one above 10000, a
    // negative threshold, a number such as 50000.0 or 5e4, a wrong type, or a threshold past the
    // signed 64-bit range.
    for (const Case& c : cases)
        EXPECT_EQ(parseLoyaltyTiers(c.text), c.expected) << c.name;
}

TEST(LoyaltyTierTest, EncodingWritesTiersAsGiven)
{
    EXPECT_EQ(encodeLoyaltyTiers({}), QStringLiteral("[]"));
    const Tiers tiers{tier(" Élite ", 100000, 1000), tier("", -5, 0)};
    // Nothing is trimmed or validated when writing; only reading filters.
    EXPECT_EQ(encodeLoyaltyTiers(tiers),
              QStringLiteral("[{\"name\":\" Élite \",\"threshold\":100000,\"percentBp\":1000},"
                             "{\"name\":\"\",\"threshold\":-5,\"percentBp\":0}]"));
    // Reading back trims the name and drops the invalid tier.
    EXPECT_EQ(parseLoyaltyTiers(encodeLoyaltyTiers(tiers)), (Tiers{tier("Élite", 100000, 1000)}));
}

TEST(LoyaltyTierTest, TierAndNextTierForSpending)
{
    // The list is given out of order, so both functions must order by threshold themselves.
    const Tiers tiers{tier("Or", 100000, 1000), tier("Bronze", 0, 200), tier("Argent", 50000, 500)};
    struct Case {
        qint64 spent;
        std::optional<LoyaltyTier> current;
        std::optional<LoyaltyTier> next;
    };
    // At 49999 Bronze still applies and Argent is next, while at exactly 50000 Argent applies.
    // Past the top tier there is no next one, and a negative spend reaches no tier but has Bronze
    // next.
    const Case cases[] = {
        {0, tiers[1], tiers[2]},
        {49999, tiers[1], tiers[2]},
        {50000, tiers[2], tiers[0]},
        {200000, tiers[0], std::nullopt},
        {-1, std::nullopt, tiers[1]},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tierFor(c.spent, tiers), c.current) << c.spent;
        EXPECT_EQ(nextTierFor(c.spent, tiers), c.next) << c.spent;
    }
}

TEST(LoyaltyTierTest, NoTierBelowTheLowestThresholdAndFirstListedWinsTies)
{
    const Tiers tiers{tier("Argent", 50000, 500), tier("Argent 2", 50000, 700)};
    // Below the lowest threshold no tier applies; with equal thresholds, the first listed wins.
    EXPECT_EQ(tierFor(10000, tiers), std::nullopt);
    EXPECT_EQ(nextTierFor(10000, tiers), tiers[0]);
    EXPECT_EQ(tierFor(60000, tiers), tiers[0]);
    EXPECT_EQ(tierFor(0, {}), std::nullopt);
}

TEST(LoyaltyTierTest, EqualityHashAndTextForm)
{
    const LoyaltyTier gold = tier("Or", 100000, 1000);
    EXPECT_EQ(gold.toString(), QStringLiteral("LoyaltyTier(Or, 100000 Ar, 1000 bp)"));
    EXPECT_NE(gold, tier("Or", 100000, 999));
    EXPECT_EQ(qHash(gold), qHash(tier("Or", 100000, 1000)));
    // The copy of gold collapses into it, leaving two entries.
    const QSet<LoyaltyTier> set{gold, tier("Or", 100000, 1000), tier("Or", 0, 1000)};
    EXPECT_EQ(set.size(), 2);
}

} // namespace
} // namespace korvi::core
