/*
 * Checks normalizePhone, which reduces a written phone number to international digits or gives
 * nullopt.
 */
#include "core/account/normalize_phone.h"

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

TEST(NormalizePhoneTest, Examples)
{
    struct Case {
        const char* text;
        std::optional<QString> expected;
    };
    // Whitespace, dashes, dots and parentheses are dropped, and a single leading plus or 00 marks
    // an international number. Ten digits starting with 0 are a local number whose 0 becomes 261,
    // and the result must hold 8 to 15 digits. For example, 034 12 345 67 becomes 0341234567 and
    // then 261341234567. Any other character, a plus that is not in front, or a second plus
    // rejects the text.
    const Case cases[] = {
        {"034 12 345 67", QStringLiteral("261341234567")},
        {"  032-12.345.67 ", QStringLiteral("261321234567")},
        {"+261 34 12 345 67", QStringLiteral("261341234567")},
        {"00261 (34) 1234567", QStringLiteral("261341234567")},
        {"0033 6 12 34 56 78", QStringLiteral("33612345678")},
        {"+33612345678", QStringLiteral("33612345678")},
        {"12345678", QStringLiteral("12345678")},                 // 8 digits: shortest kept
        {"123456789012345", QStringLiteral("123456789012345")},   // 15 digits: longest kept
        {"1234567", std::nullopt},                                // 7 digits
        {"1234567890123456", std::nullopt},                       // 16 digits
        {"0341234567", QStringLiteral("261341234567")},
        {"034-12-345-67", QStringLiteral("261341234567")},
        {"(034) 12 345 67", QStringLiteral("261341234567")},
        {"1341234567", QStringLiteral("1341234567")},             // ten digits not starting with 0
        {"00 1234567", std::nullopt},                             // 7 digits once 00 is removed
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"034 12 345 6a", std::nullopt},
        {"client@exemple.mg", std::nullopt},
        {"034+1234567", std::nullopt},                            // + only in front
        {"++261341234567", std::nullopt},
        {"034/12/345/67", std::nullopt},
        {"034\t12\u00a0345 67", QStringLiteral("261341234567")},  // any white space separates
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalizePhone(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace
} // namespace korvi::core
