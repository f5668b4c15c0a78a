/*
 * Tests PinHasher. hash stores a PIN as a version tag, the PIN length, a salt and a lowercase hex
 * digest joined by colons. verify checks a PIN against that form or an earlier salt-and-digest
 * form, and expectedLength reads the recorded length back. The verify cases change one field at a
 * time to show that each field is checked.
 */
#include "core/security/pin_hasher.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace korvi::core {
namespace {

// Digests computed independently: SHA-256 of salt text + PIN.
const QString kCurrentHash = QStringLiteral(
    "v2:4:c2FsdHNhbHRzYWx0c2FsdA==:84814cd5af131896d25b6a05eb2f0e91936778008e47c0ed0ed465a75f764c77");
const QString kEarlierHash =
    QStringLiteral("oldsalt:091c00ea45b804d98ee2d259479d2b906b5a84bd98dad821faa80a74d2773e10");

TEST(PinHasherTest, HashHasTheStoredShapeAndANewSaltEachTime)
{
    const QString first = PinHasher::hash(QStringLiteral("2580"));
    const QString second = PinHasher::hash(QStringLiteral("2580"));
    // The salt field is 22 URL-safe base64 characters followed by two padding signs, and the
    // digest is 64 lowercase hex characters.
    const QRegularExpression shape(QStringLiteral("^v2:4:[A-Za-z0-9_-]{22}==:[0-9a-f]{64}$"));
    EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(shape.match(second).hasMatch()) << second.toStdString();
    // Two hashes of the same PIN differ, so each call draws a fresh salt, yet both verify.
    EXPECT_NE(first, second);
    EXPECT_TRUE(PinHasher::verify(QStringLiteral("2580"), first));
    EXPECT_TRUE(PinHasher::verify(QStringLiteral("2580"), second));
    EXPECT_TRUE(PinHasher::verify(QStringLiteral("135790"), PinHasher::hash(QStringLiteral("135790"))));
}

TEST(PinHasherTest, VerifiesBothFormsAndRefusesEverythingElse)
{
    struct Case {
        const char* name;
        QString pin;
        QString stored;
        bool expected;
    };
    // digest1234 is the fourth colon-separated field, the digest that verifies PIN 1234. The
    // current-form cases rebuild the stored text around it with a changed length, version tag or
    // letter case, and each must fail, as must a PIN of another length.
    const QString digest1234 = kCurrentHash.section(QLatin1Char(':'), 3);
    // mid(7) drops the seven-character earlier salt and leaves an empty salt before the digest.
    // Stored text with three or five fields, blanks or the bare PIN is refused.
    const Case cases[] = {
        {"current form", QStringLiteral("1234"), kCurrentHash, true},
        {"current form, wrong PIN", QStringLiteral("1235"), kCurrentHash, false},
        {"current form, longer PIN", QStringLiteral("12345"), kCurrentHash, false},
        {"recorded length differs", QStringLiteral("1234"),
         QStringLiteral("v2:5:c2FsdHNhbHRzYWx0c2FsdA==:") + digest1234, false},
        {"length not a number", QStringLiteral("1234"),
         QStringLiteral("v2:four:c2FsdHNhbHRzYWx0c2FsdA==:") + digest1234, false},
        {"length with a sign", QStringLiteral("1234"),
         QStringLiteral("v2:+4:c2FsdHNhbHRzYWx0c2FsdA==:") + digest1234, false},
        {"digest in capitals", QStringLiteral("1234"),
         QStringLiteral("v2:4:c2FsdHNhbHRzYWx0c2FsdA==:") + digest1234.toUpper(), false},
        {"other version tag", QStringLiteral("1234"),
         QStringLiteral("v3:4:c2FsdHNhbHRzYWx0c2FsdA==:") + digest1234, false},
        {"earlier form", QStringLiteral("4321"), kEarlierHash, true},
        {"earlier form, wrong PIN", QStringLiteral("1234"), kEarlierHash, false},
        {"earlier form, empty salt", QStringLiteral("4321"), kEarlierHash.mid(7), false},
        {"earlier form, empty digest", QStringLiteral("4321"), QStringLiteral("oldsalt:"), false},
        {"three parts", QStringLiteral("1234"), QStringLiteral("4:c2FsdHNhbHRzYWx0c2FsdA==:") + digest1234, false},
        {"five parts", QStringLiteral("1234"), kCurrentHash + QStringLiteral(":x"), false},
        {"empty", QStringLiteral("1234"), QString(), false},
        {"blanks", QStringLiteral("1234"), QStringLiteral("   "), false},
        {"PIN in the clear", QStringLiteral("1234"), QStringLiteral("1234"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PinHasher::verify(c.pin, c.stored), c.expected) << c.name;
}

TEST(PinHasherTest, ExpectedLengthOnlyFromCurrentFormWithFourToSixDigits)
{
    struct Case {
        const char* stored;
        std::optional<int> expected;
    };
    // Only the current form with a length of 4, 5 or 6 yields a length. The salt and digest fields
    // here are not base64 or hex, yet a length is returned, so only the tag, field count and
    // length are read.
    const Case cases[] = {
        {"v2:4:salt:digest", 4},
        {"v2:5:salt:digest", 5},
        {"v2:6:salt:digest", 6},
        {"v2:3:salt:digest", std::nullopt},
        {"v2:7:salt:digest", std::nullopt},
        {"v2:x:salt:digest", std::nullopt},
        {"v2:4:salt", std::nullopt},
        {"salt:digest", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PinHasher::expectedLength(QString::fromLatin1(c.stored)), c.expected) << c.stored;
    // A freshly made hash records the PIN's own length.
    EXPECT_EQ(PinHasher::expectedLength(PinHasher::hash(QStringLiteral("12345"))), 5);
}

} // namespace
} // namespace korvi::core
