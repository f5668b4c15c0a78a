/*
 * Checks readTierInput, which turns the tier dialog's three texts into a LoyaltyTier or a refusal
 * message, over a table of cases. Each case names itself through PrintTo so a failure shows its
 * label.
 */
#include "features/loyalty/tier_input.h"

#include <gtest/gtest.h>

namespace korvi::loyalty {
namespace {

// In every case below, tier is empty exactly when refusal holds a message.
struct TierCase
{
    const char *label;
    QString name;
    QString threshold;
    QString percent;
    std::optional<core::LoyaltyTier> tier;
    QString refusal;
};

// gtest uses this to print a case by its label.
void PrintTo(const TierCase &c, std::ostream *out)
{
    *out << c.label;
}

class TierInputTest : public ::testing::TestWithParam<TierCase>
{
};

TEST_P(TierInputTest, ReadsTheDialogFieldsOrSaysWhyNot)
{
    const TierCase &c = GetParam();
    const TierReading reading = readTierInput(c.name, c.threshold, c.percent);
    EXPECT_EQ(reading.tier, c.tier);
    EXPECT_EQ(reading.refusal, c.refusal);
}

const QString noName = QStringLiteral("Donnez un nom au niveau.");
const QString badThreshold = QStringLiteral("Entrez un montant valide (≥ 0)");
const QString tooLarge = QStringLiteral("Montant trop grand (1 000 000 000 000 Ar au plus)");
const QString badRate = QStringLiteral("La remise doit être comprise entre 0,01 et 100 %.");

// Builds the expected tier, the rate given in basis points.
core::LoyaltyTier tier(const char *name, qint64 threshold, qint64 bp)
{
    return {.name = QString::fromUtf8(name), .threshold = threshold, .percentBp = bp};
}

// Rates are percent times 100: 2,5 → 250, 0,01 → 1, 100 → 10000. 2,675 is 267.5 bp and rounds up
// to 268, while 0,004 is 0.4 bp, rounds to 0 and is refused. Names and thresholds are trimmed. A
// threshold may be 0 and at most 1 000 000 000 000; one more gives the too-large message, but a
// number past 64 bits gets the plain invalid-amount message.
INSTANTIATE_TEST_SUITE_P(
    Cases, TierInputTest,
    ::testing::Values(
        TierCase{"comma", "Argent", "300000", "2,5", tier("Argent", 300000, 250), {}},
        TierCase{"point and sign", "Argent", "300000", "2.5 %", tier("Argent", 300000, 250), {}},
        TierCase{"trimmed name, zero threshold", "  Or  ", " 0 ", "8", tier("Or", 0, 800), {}},
        TierCase{"whole hundred", "Tout", "1", "100", tier("Tout", 1, 10000), {}},
        TierCase{"smallest rate", "Mini", "1", "0,01", tier("Mini", 1, 1), {}},
        TierCase{"third decimal rounds half up", "Mini", "1", "2,675", tier("Mini", 1, 268), {}},
        TierCase{"zero rate", "Bronze", "100000", "0", std::nullopt, badRate},
        TierCase{"above 100", "Bronze", "100000", "150", std::nullopt, badRate},
        TierCase{"rate that rounds to zero", "Bronze", "100000", "0,004", std::nullopt, badRate},
        TierCase{"empty rate", "Bronze", "100000", "", std::nullopt, badRate},
        TierCase{"rate in words", "Bronze", "100000", "deux", std::nullopt, badRate},
        TierCase{"blank name", "   ", "100000", "2", std::nullopt, noName},
        TierCase{"decimal threshold", "Bronze", "1000.5", "2", std::nullopt, badThreshold},
        TierCase{"negative threshold", "Bronze", "-5", "2", std::nullopt, badThreshold},
        TierCase{"empty threshold", "Bronze", "", "2", std::nullopt, badThreshold},
        TierCase{"threshold at the largest amount", "Haut", "1000000000000", "2", tier("Haut", 1000000000000, 200), {}},
        TierCase{"threshold one past the largest amount", "Haut", "1000000000001", "2", std::nullopt, tooLarge},
        TierCase{"threshold past 64 bits", "Bronze", "99999999999999999999", "2", std::nullopt, badThreshold}));

} // namespace
} // namespace korvi::loyalty
