#include "core/loyalty/loyalty_card.h"
#include "core/loyalty/publicity_draft.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvi::core {
namespace {

TEST(LoyaltyCardTest, CodeRoundTrip)
{
    const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(loyaltyCardCode(id), QStringLiteral("KORVI-FID:") + id);
    EXPECT_EQ(loyaltyCardCustomerId(loyaltyCardCode(id)), id);
}

TEST(LoyaltyCardTest, ReadingScannedCodes)
{
    struct Case {
        const char* scanned;
        std::optional<QString> expected;
    };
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
    EXPECT_EQ(draft->text(), QStringLiteral("-20 % sur le riz !"));
    EXPECT_EQ(draft->phone(), QStringLiteral("261341234567"));
}

TEST(PublicityTest, ConversationLinkOnTheConfiguredHost)
{
    const auto draft = PublicityDraft::tryCreate(QStringLiteral("Bonjour & bienvenue"),
                                                 QStringLiteral("0341234567"), QStringLiteral("p.jpg"));
    ASSERT_TRUE(draft);
    const QUrl url = draft->conversationUri(QStringLiteral("chat.example.org"));
    EXPECT_EQ(url.toString(), QStringLiteral("https://chat.example.org/261341234567"));
    EXPECT_FALSE(url.hasQuery());

    // What the promotion screen adds: the message as an encoded query value.
    QUrl withText = url;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("text"), draft->text());
    withText.setQuery(query);
    EXPECT_EQ(QUrlQuery(withText).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Bonjour & bienvenue"));

    for (const char* host : {"", "  ", "evil.example/x", "user@evil.example", "a b"})
        EXPECT_THROW(draft->conversationUri(QString::fromUtf8(host)), std::invalid_argument) << host;
}

} // namespace
} // namespace korvi::core
