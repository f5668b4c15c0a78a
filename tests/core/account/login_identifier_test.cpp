/*
 * Checks two functions. looksLikePhone accepts text made only of digits, spaces, plus signs,
 * dashes, dots and parentheses, with at least eight digits. identifierToEmail turns a login
 * identifier into the address used to sign in: addresses pass through trimmed and lower-cased, and
 * phone numbers become their normalized digits at the phone domain.
 */
#include "core/account/login_identifier.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

TEST(LooksLikePhoneTest, Examples)
{
    struct Case {
        const char* text;
        bool expected;
    };
    // A single letter or at sign anywhere rejects the text, and text made only of separators has
    // no digit to count.
    const Case cases[] = {
        {"034 12 345 67", true},
        {" +261 34 12 345 67 ", true},
        {"(034) 12-345.67", true},
        {"12345678", true},                 // 8 digits
        {"1234567", false},                 // 7 digits
        {"12345678901234567890", true},     // too long for a number, still written like one
        {"soa@exemple.mg", false},
        {"0341234567@exemple.mg", false},
        {"034 12 345 6x", false},
        {"+", false},
        {"- . ()", false},                  // no digit
        {"", false},
        {"   ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(looksLikePhone(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(IdentifierToEmailTest, Examples)
{
    struct Case {
        const char* identifier;
        const char* domain;
        std::optional<QString> expected;
    };
    // The domain is trimmed and lower-cased too. An empty domain turns off phone logins but not
    // address logins. Text that is neither an address nor a usable number gives nullopt.
    const Case cases[] = {
        {"  Soa.Rakoto@Exemple.MG ", "tel.korvi.test", QStringLiteral("soa.rakoto@exemple.mg")},
        {"a+b@x", "tel.korvi.test", QStringLiteral("a+b@x")},          // anything with an at sign is an address
        {"034 12 345 67", "tel.korvi.test", QStringLiteral("261341234567@tel.korvi.test")},
        {"+33 6 12 34 56 78", "tel.korvi.test", QStringLiteral("33612345678@tel.korvi.test")},
        {"034 12 345 67", " Tel.Korvi.Test ", QStringLiteral("261341234567@tel.korvi.test")},
        {"034 12 345 67", "", std::nullopt},                            // no phone login on this deployment
        {"Soa@Exemple.mg", "", QStringLiteral("soa@exemple.mg")},
        {"1234567", "tel.korvi.test", std::nullopt},                    // too short for a number
        {"soa rakoto", "tel.korvi.test", std::nullopt},
        {"", "tel.korvi.test", std::nullopt},
        {"  ", "tel.korvi.test", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(identifierToEmail(QString::fromUtf8(c.identifier), QString::fromUtf8(c.domain)), c.expected)
            << c.identifier << " / " << c.domain;
}

} // namespace
} // namespace korvi::core
