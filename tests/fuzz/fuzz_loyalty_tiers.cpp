/*
 * Fuzzes the loyalty-tier reader: each mutated input is parsed, looked up with tierFor and
 * nextTierFor at an amount of 500000, then encoded and parsed again, and the check fails when the
 * second parse differs from the first.
 */
#include "core/loyalty/loyalty_tier.h"
#include "fuzz_driver.h"

using namespace korvi::core;
using korvi::test::fuzz::require;

// parseLoyaltyTiers never throws; the tiers it reads are written and read back equal.
int main(int argc, char **argv)
{
    // The seeds include the largest 64-bit threshold, a padded name and an empty name.
    const QList<QByteArray> seeds{
        R"([{"name":"Bronze","threshold":100000,"percentBp":200},{"name":"Or","threshold":1000000,"percentBp":500}])",
        R"([{"name":" Argent ","threshold":9223372036854775807,"percentBp":10000},{"name":"","threshold":0,"percentBp":1}])",
    };
    return korvi::test::fuzz::runFuzz(argc, argv, seeds, [](const QByteArray &input) {
        const QList<LoyaltyTier> tiers = parseLoyaltyTiers(QString::fromUtf8(input));
        (void)tierFor(500000, tiers);
        (void)nextTierFor(500000, tiers);
        require(parseLoyaltyTiers(encodeLoyaltyTiers(tiers)) == tiers, "tiers read back differently");
    });
}
