/*
 * Tests the PIN rules: whether a stored hash counts as a PIN, how a new PIN and its confirmation
 * are validated, and the two checks used to recover a PIN by email.
 */
#include "core/security/pin_rules.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

TEST(PinRulesTest, HasPinWhenTheHashIsNotBlank)
{
    // Empty or blank text means no PIN is set, while v2:4:s:d counts even though its salt and
    // digest fields are single letters.
    EXPECT_FALSE(hasPin(QString()));
    EXPECT_FALSE(hasPin(QStringLiteral("  ")));
    EXPECT_TRUE(hasPin(QStringLiteral("v2:4:s:d")));
}

TEST(PinRulesTest, ValidateNewPin)
{
    struct Case {
        const char* name;
        QString pin;
        QString confirmation;
        std::optional<NewPinError> expected;
    };
    // Any shape other than four to six ASCII digits after trimming yields tooShort, including
    // seven digits, a letter, an inner space and digits of another script. The shape is judged
    // before the confirmation, and the confirmation is compared after trimming.
    const Case cases[] = {
        {"three digits", QStringLiteral("123"), QStringLiteral("123"), NewPinError::tooShort},
        {"seven digits", QStringLiteral("1234567"), QStringLiteral("1234567"), NewPinError::tooShort},
        {"a letter", QStringLiteral("12a4"), QStringLiteral("12a4"), NewPinError::tooShort},
        {"inner space", QStringLiteral("12 34"), QStringLiteral("12 34"), NewPinError::tooShort},
        {"Arabic-Indic digits", QString::fromUtf8("١٢٣٤"), QString::fromUtf8("١٢٣٤"), NewPinError::tooShort},
        {"empty", QString(), QString(), NewPinError::tooShort},
        {"shape checked before confirmation", QStringLiteral("12"), QStringLiteral("99"), NewPinError::tooShort},
        {"confirmation differs", QStringLiteral("1234"), QStringLiteral("1243"), NewPinError::mismatch},
        {"confirmation empty", QStringLiteral("123456"), QString(), NewPinError::mismatch},
        {"four digits", QStringLiteral("0000"), QStringLiteral("0000"), std::nullopt},
        {"six digits", QStringLiteral("987654"), QStringLiteral("987654"), std::nullopt},
        {"spaces around", QStringLiteral("  4821 "), QStringLiteral("4821"), std::nullopt},
        {"spaces around confirmation", QStringLiteral("4821"), QStringLiteral(" 4821\t"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(validateNewPin(c.confirmation, c.pin), c.expected) << c.name;
}

TEST(PinRulesTest, RecoveryByEmailOnlyForTheAdministratorWithACloudAddress)
{
    const QString admin = QStringLiteral("admin");
    // Recovery needs a non-blank email and a role of exactly admin, compared with case.
    EXPECT_TRUE(canRecoverPinByEmail(QStringLiteral("patron@boutique.mg"), admin));
    EXPECT_FALSE(canRecoverPinByEmail(QStringLiteral("patron@boutique.mg"), QStringLiteral("cashier")));
    EXPECT_FALSE(canRecoverPinByEmail(QStringLiteral("patron@boutique.mg"), QStringLiteral("Admin")));
    EXPECT_FALSE(canRecoverPinByEmail(QStringLiteral("   "), admin));
    EXPECT_FALSE(canRecoverPinByEmail(std::nullopt, admin));
}

TEST(PinRulesTest, CloudEmailMatchIgnoresCaseAndBlanksAround)
{
    // Both sides are trimmed and compared ignoring case. A missing, empty or blank stored email
    // never matches, even against an equally blank entry.
    const std::optional<QString> cloud = QStringLiteral(" Patron@Boutique.mg");
    EXPECT_TRUE(matchesCloudEmail(cloud, QStringLiteral("patron@boutique.MG  ")));
    EXPECT_FALSE(matchesCloudEmail(cloud, QStringLiteral("patron@boutique.com")));
    EXPECT_FALSE(matchesCloudEmail(std::nullopt, QString()));
    EXPECT_FALSE(matchesCloudEmail(QStringLiteral("  "), QStringLiteral("  ")));
    EXPECT_FALSE(matchesCloudEmail(QString(), QString()));
}

} // namespace
} // namespace korvi::core
