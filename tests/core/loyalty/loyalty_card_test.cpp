/*
 * Covers reading and writing the loyalty QR code, the administrator-only check for publicity, and
 * PublicityDraft. For drafts, it checks which message, phone and photo combinations create one and
 * how the phone becomes an international number. It also checks how conversation and chat links
 * are built on a given host. The chat-link cases check that the message survives encoding whole
 * for two different query decoders, and that the encoded query uses only unreserved characters and
 * uppercase escapes.
 */
#include "core/loyalty/loyalty_card.h"
#include "core/loyalty/publicity_draft.h"

#include "support/web_query.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvi::core {
namespace {

TEST(LoyaltyCardTest, CodeRoundTrip)
{
    const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(loyaltyCardCode(id), QStringLiteral("KORVI-FID:") + id);
    // Reading the code back gives the same id.
    EXPECT_EQ(loyaltyCardCustomerId(loyaltyCardCode(id)), id);
}

TEST(LoyaltyCardTest, ReadingScannedCodes)
{
    struct Case {
        const char* scanned;
        std::optional<QString> expected;
    };
    // Surrounding spaces are trimmed but inner ones are kept. The prefix is case-sensitive, and an
    // id that is empty after trimming gives nothing.
    const Case cases[] = {
        {" KORVI-FID:abc ", QStringLiteral("abc")},
        {"KORVI-FID:a b", QStringLiteral("a b")},
        {"KORVI-FID:", std::nullopt},
        {"  KORVI-FID:  ", std::nullopt},
        {"korvi-fid:abc", std::nullopt},
        {"KV-1A2B3C4D", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loyaltyCardCustomerId(QString::fromUtf8(c.scanned)), c.expected) << c.scanned;
}

TEST(PublicityTest, OnlyTheAdministrator)
{
    EXPECT_TRUE(canUsePublicity(true));
    EXPECT_FALSE(canUsePublicity(false));
}

TEST(PublicityTest, DraftNeedsMessagePhotoAndPhone)
{
    const QString photo = QStringLiteral("/tmp/promo.jpg");
    struct Case {
        const char* name;
        QString message;
        std::optional<QString> phone;
        std::optional<QString> photoPath;
        bool created;
    };
    // Spaces in the phone are allowed but letters are not, and seven digits are too few. A photo
    // path of only spaces counts as no photo.
    const Case cases[] = {
        {"complete", QStringLiteral("Promo"), QStringLiteral("034 12 345 67"), photo, true},
        {"blank message", QStringLiteral("   "), QStringLiteral("0341234567"), photo, false},
        {"no photo", QStringLiteral("Promo"), QStringLiteral("0341234567"), std::nullopt, false},
        {"blank photo", QStringLiteral("Promo"), QStringLiteral("0341234567"), QStringLiteral(" "), false},
        {"no phone", QStringLiteral("Promo"), std::nullopt, photo, false},
        {"phone with letters", QStringLiteral("Promo"), QStringLiteral("034 12 ABC 67"), photo, false},
        {"phone too short", QStringLiteral("Promo"), QStringLiteral("1234567"), photo, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PublicityDraft::tryCreate(c.message, c.phone, c.photoPath).has_value(), c.created) << c.name;

    const auto draft = PublicityDraft::tryCreate(QStringLiteral("  -20 % sur le riz !\n"),
                                                 QStringLiteral("+261 34 12 345 67"), photo);
    ASSERT_TRUE(draft);
    // The message is trimmed at both ends, which drops the final newline.
    EXPECT_EQ(draft->text(), QStringLiteral("-20 % sur le riz !"));
    // Spaces and "+" are removed; a local "0341234567" also becomes 261341234567, as the next test
    // shows.
    EXPECT_EQ(draft->phone(), QStringLiteral("261341234567"));
}

TEST(PublicityTest, ConversationLinkOnTheConfiguredHost)
{
    const auto draft = PublicityDraft::tryCreate(QStringLiteral("Bonjour & bienvenue"),
                                                 QStringLiteral("0341234567"), QStringLiteral("p.jpg"));
    ASSERT_TRUE(draft);
    const QUrl url = draft->conversationUri(QStringLiteral("chat.example.org"));
    // The path is the normalised phone number, with no query.
    EXPECT_EQ(url.toString(), QStringLiteral("https://chat.example.org/261341234567"));
    EXPECT_FALSE(url.hasQuery());

    // Blank hosts, and hosts with a path, a user part or a space, are refused by both link
    // builders with std::invalid_argument.
    for (const char* host : {"", "  ", "evil.example/x", "user@evil.example", "a b"}) {
        EXPECT_THROW(draft->conversationUri(QString::fromUtf8(host)), std::invalid_argument) << host;
        EXPECT_THROW(draft->chatLink(QString::fromUtf8(host)), std::invalid_argument) << host;
    }
}

// The chat link carries the message whole to any reader of its query: one that reads it
// the way web forms write it ("+" for a space), and Qt's own.
TEST(PublicityTest, TheChatLinkCarriesTheMessageWhole)
{
    const char* const messages[] = {
        "Promo 2+1 & livraison offerte…",
        "a=b#c",
        "100 % ",
        "Soldes 🎉🛒 ce week-end",
        "Élodie : café à 2 000 Ar, thé à ½ prix",
        "Vous venez ?",
        "1/2 prix",
        "%2B déjà encodé; a,b!*'()[]@$",
        "Ligne 1\nLigne 2",
    };
    // Once encoded, the value holds only letters, digits, "-", ".", "_", "~" and escapes.
    static const QRegularExpression encodedForm(QStringLiteral("^text=(?:[A-Za-z0-9._~-]|%[0-9A-F]{2})*$"));
    for (const char* message : messages) {
        const auto draft = PublicityDraft::tryCreate(QString::fromUtf8(message), QStringLiteral("0341234567"),
                                                     QStringLiteral("p.jpg"));
        ASSERT_TRUE(draft) << message;
        const QUrl link = draft->chatLink(QStringLiteral("chat.example.org"));
        EXPECT_EQ(link.scheme(), QStringLiteral("https")) << message;
        EXPECT_EQ(link.host(), QStringLiteral("chat.example.org")) << message;
        EXPECT_EQ(link.path(), QStringLiteral("/261341234567")) << message;
        EXPECT_FALSE(link.hasFragment()) << message;
        const std::string expected = draft->text().toStdString();
        // webQueryValue reads "+" as a space, so a literal "+" in the message must be escaped for
        // this to match.
        EXPECT_EQ(korvi::test::webQueryValue(link, QStringLiteral("text")).value_or(QString()).toStdString(),
                  expected);
        EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded).toStdString(),
                  expected);
        // The pattern allows no "+" and no raw punctuation, so spaces must be sent as %20 and
        // every reserved character escaped.
        EXPECT_TRUE(encodedForm.match(link.query(QUrl::FullyEncoded)).hasMatch())
            << message << " -> " << link.toEncoded().toStdString();
    }
}

} // namespace
} // namespace korvi::core
