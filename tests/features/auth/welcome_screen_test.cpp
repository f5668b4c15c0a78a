/*
 * Checks the welcome screen and the demo link it builds. The link tests pass a phone number and a
 * chat host to demoLink and read back the URL's host, its path of digits and its prefilled text.
 * The screen test catches the https URL the demo button asks the system to open, through a
 * LinkCatcher registered as the URL handler, then follows the other button to the cloud sign-in.
 */
#include "auth_test_support.h"

#include "features/auth/demo_button.h"
#include "features/auth/welcome_screen.h"
#include "support/web_query.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace korvi::auth::test {
namespace {

// Takes the links that the program asks the system to open.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to open, in order.
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

TEST(DemoLinkTest, CarriesTheNumbersDigitsAndThePrefilledRequest)
{
    // Spaces, dashes, brackets and the plus sign are dropped, so "+261 34-12 (345) 67" becomes the
    // path "/261341234567".
    const QUrl link = demoLink({QStringLiteral("+261 34-12 (345) 67"), QStringLiteral("chat.example")});
    EXPECT_EQ(link.scheme(), QStringLiteral("https"));
    EXPECT_EQ(link.host(), QStringLiteral("chat.example"));
    EXPECT_EQ(link.path(), QStringLiteral("/261341234567"));
    EXPECT_EQ(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
              QStringLiteral("Bonjour, je souhaite une démonstration de Korvi+ et un accompagnement pour ma boutique."));
}

// The "+" of "Korvi+" once went out bare, and chat services, which read a query as web
// forms write it, showed "démonstration de Korvi  et un accompagnement".
TEST(DemoLinkTest, ThePlusOfTheRequestIsEncodedSoThatTheChatShowsIt)
{
    const QUrl link = demoLink({QStringLiteral("0341234567"), QStringLiteral("chat.example")});
    // The fully encoded query must carry "%2B". A reader that decodes the query as form data turns
    // a bare "+" into a space.
    EXPECT_TRUE(link.query(QUrl::FullyEncoded).contains(QStringLiteral("Korvi%2B")))
        << link.toEncoded().toStdString();
    EXPECT_EQ(korvi::test::webQueryValue(link, QStringLiteral("text")),
              QStringLiteral("Bonjour, je souhaite une démonstration de Korvi+ et un accompagnement pour ma boutique."));
}

using WelcomeScreenTest = AuthScreensTest;

TEST_F(WelcomeScreenTest, TheDemoButtonOpensTheChatAndTheOtherButtonLeadsToTheCloudSignIn)
{
    startRouter();
    auto *welcome = current<WelcomeScreen>();
    ASSERT_NE(welcome, nullptr);
    LinkCatcher catcher;
    // The handler is removed right after the click, so it does not outlive the catcher on the
    // stack.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    click(child<DemoButton>("demo-button"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first().scheme(), QStringLiteral("https"));

    click(welcome->haveAccountButton());
    // Depth 2 means the sign-in was pushed over the welcome screen rather than replacing it.
    EXPECT_EQ(router().location(), QStringLiteral("/sign-in"));
    EXPECT_EQ(router().depth(), 2);
}

} // namespace
} // namespace korvi::auth::test

#include "welcome_screen_test.moc"
