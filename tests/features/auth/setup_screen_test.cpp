/*
 * Tests the first-run set-up on a program whose backend is configured, using the fixture's cloud
 * double to control sign-up. Each test opens /setup and submits through one helper that fills a
 * fixed shop name and PIN. The tests cover field checks before any request, a sign-up that opens
 * no session, an address that already has an account and a sign-up whose shop cannot then be
 * checked online. Counts of sign-ups and of rows in the shop_a database show what was sent and
 * what was written.
 */
#include "auth_test_support.h"

#include "data/account/cloud_auth_error.h"
#include "features/auth/setup_screen.h"

namespace korvi::auth::test {
namespace {

// A first run on a program whose backend is configured.
class OnlineSetupTest : public AuthScreensTest
{
protected:
    // Only the backend is configured. There is no session yet, so the screen asks for an account.
    OnlineSetupTest() { online = true; }

    void SetUp() override
    {
        AuthScreensTest::SetUp();
        startRouter();
        router().go(QStringLiteral("/setup"));
        setup = current<SetupScreen>();
        ASSERT_NE(setup, nullptr);
    }

    // Only the e-mail and password vary. Shop name and PIN are always "Ma Boutique" and "1234".
    void submit(const QString &email, const QString &password)
    {
        fill(setup->emailField(), email);
        fill(setup->passwordField(), password);
        fill(setup->shopNameField(), QStringLiteral("Ma Boutique"));
        fill(setup->pinField(), QStringLiteral("1234"));
        click(setup->startButton());
    }

    SetupScreen *setup = nullptr;
};

TEST_F(OnlineSetupTest, AsksForTheAccountAndRefusesABadEMailOrAShortPassword)
{
    EXPECT_TRUE(setup->asksForAccount());
    EXPECT_TRUE(setup->emailField()->isVisible());
    grab(QStringLiteral("auth_setup_online"));
    // An address without "@" and a five-character password are both flagged in the same pass, and
    // no sign-up is sent.
    submit(QStringLiteral("patron.boutique.mg"), QStringLiteral("12345"));
    EXPECT_EQ(setup->emailField()->errorText(), QStringLiteral("E-mail invalide"));
    EXPECT_EQ(setup->passwordField()->errorText(), QStringLiteral("Mot de passe trop court (min. 6)"));
    EXPECT_EQ(cloud->signUps, 0);
}

TEST_F(OnlineSetupTest, ASignUpWhoseSessionDoesNotOpenSaysTheAccountMustBeConfirmed)
{
    // The sign-up succeeds but opens no session, so no shop data may be written and the screen
    // must be usable again.
    cloud->signUpOpensSession = false;
    submit(QStringLiteral(" patron@boutique.mg "), QStringLiteral("secret1"));
    EXPECT_EQ(snack(), QStringLiteral("Compte créé, mais il doit être confirmé avant de pouvoir vous connecter. "
                                      "Confirmez-le, puis réessayez."));
    EXPECT_FALSE(setup->isBusy());
    EXPECT_TRUE(setup->startButton()->isEnabled());
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("users")), 0);
}

TEST_F(OnlineSetupTest, AnAddressThatHasAnAccountLeadsToTheCloudSignInWithItFilledIn)
{
    // The refusal carries the code user_already_exists, which the screen turns into the offer to
    // sign in instead.
    cloud->signUpFailure = std::make_exception_ptr(
        data::CloudAuthError(QStringLiteral("User already registered"), QStringLiteral("user_already_exists")));
    submit(QStringLiteral(" patron+1@boutique.mg "), QStringLiteral("secret1"));
    ui::ConfirmDialog *offer = dialog();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->messageLabel()->text(),
              QStringLiteral("Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau."));
    grab(QStringLiteral("auth_setup_email_exists"));
    click(offer->confirmButton());
    // The trimmed address is passed to the sign-in route with "+" and "@" percent-encoded as %2B
    // and %40.
    ASSERT_TRUE(reach(QStringLiteral("/sign-in?email=patron%2B1%40boutique.mg")));
}

// The sign-up succeeds, but the shop cannot be checked online, so neither a user nor a settings
// row is written.
TEST_F(OnlineSetupTest, AShopThatCannotBeCheckedOnlineIsNotCreated)
{
    // The program's synchronisation remote cannot reach the backend yet.
    submit(QStringLiteral("patron@boutique.mg"), QStringLiteral("secret1"));
    EXPECT_EQ(snack(), QStringLiteral("Compte trouvé, mais les données de votre commerce n'ont pas pu être "
                                      "téléchargées. Vérifiez votre connexion, puis reconnectez-vous."));
    EXPECT_EQ(cloud->signUps, 1);
    EXPECT_FALSE(setup->isBusy());
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("users")), 0);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("settings")), 0);

    // Signed in now: only the shop's name and the PIN are asked.
    ASSERT_TRUE(waitUntil([this] { return !setup->emailField()->isVisible(); }));
    EXPECT_EQ(child<QLabel>("setup-signed-in-as")->text(), QStringLiteral("Connecté avec patron@boutique.mg"));
    click(setup->startButton());
    // A second start does not sign up again, because the count stays at one.
    EXPECT_EQ(cloud->signUps, 1);
    grab(QStringLiteral("auth_setup_signed_in"));
}

} // namespace
} // namespace korvi::auth::test
