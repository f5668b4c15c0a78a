/*
 * Checks PIN recovery for an administrator who proves identity with the shop's cloud account. The
 * online fixture opens the recovery screen for a seeded administrator on a signed-in device. Tests
 * then cover the two steps, identity and new PIN, a shop switch between them and a user who is not
 * an administrator. A separate fixture with no backend checks that the screen refuses at once.
 * verifyWith fills both fields, clicks and waits until the screen is idle. error() reads the label
 * only while it is visible, so stale hidden text counts as no error.
 */
#include "auth_test_support.h"

#include "core/security/pin_hasher.h"
#include "features/auth/pin_recovery_screen.h"

namespace korvi::auth::test {
namespace {

// An administrator who forgot the PIN, on a device signed in to the shop's account.
class PinRecoveryTest : public AuthScreensTest
{
protected:
    // Set in the constructor, so the online flag and the session already exist when SetUp builds
    // the screens.
    PinRecoveryTest()
    {
        online = true;
        cloud->session = true;
    }

    void SetUp() override
    {
        AuthScreensTest::SetUp();
        admin = addUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin"));
        startRouter();
        router().push(QStringLiteral("/pin-recovery/") + admin.id);
        screen = current<PinRecoveryScreen>();
        ASSERT_NE(screen, nullptr);
    }

    void verifyWith(const QString &email, const QString &password)
    {
        fill(screen->emailField(), email);
        fill(screen->passwordField(), password);
        click(screen->mainButton());
        ASSERT_TRUE(waitUntil([this] { return !screen->isBusy(); }));
    }

    // A hidden label may keep old text, so only visible text is reported.
    QString error() const { return screen->errorLabel()->isVisible() ? screen->errorLabel()->text() : QString(); }

    data::User admin;
    PinRecoveryScreen *screen = nullptr;
};

TEST_F(PinRecoveryTest, TheAccountsPasswordLetsTheAdministratorChooseANewPinAndSignsIn)
{
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("Me connecter avec mon e-mail"));
    grab(QStringLiteral("auth_pin_recovery_identity"));

    // An address that is not the account's is refused on its own ground, before any password
    // result is shown.
    verifyWith(QStringLiteral("autre@boutique.mg"), QStringLiteral("secret1"));
    EXPECT_EQ(error(), QStringLiteral("Cette adresse n'est pas celle du compte de cette boutique."));
    // Spaces and mixed case are accepted, so the address is normalised, and only the password is
    // then wrong.
    verifyWith(QStringLiteral("  Patron@Boutique.MG "), QStringLiteral("faux"));
    EXPECT_EQ(error(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_FALSE(screen->isVerified());

    verifyWith(QStringLiteral("  Patron@Boutique.MG "), QStringLiteral("secret1"));
    ASSERT_TRUE(screen->isVerified());
    EXPECT_EQ(error(), QString());
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("Choisissez un nouveau code PIN"));
    EXPECT_EQ(screen->subtitleLabel()->text(), QStringLiteral("4 à 6 chiffres, pour le compte de Patron."));
    EXPECT_FALSE(screen->emailField()->isVisible());

    // A mismatched repeat is refused. Then "123" against "12346" still gives the length error and
    // not the mismatch error, so length is checked first.
    fill(screen->newPinField(), QStringLiteral("12345"));
    fill(screen->repeatPinField(), QStringLiteral("12346"));
    click(screen->mainButton());
    EXPECT_EQ(error(), QStringLiteral("Les deux codes ne sont pas les mêmes."));
    fill(screen->newPinField(), QStringLiteral("123"));
    click(screen->mainButton());
    EXPECT_EQ(error(), QStringLiteral("Le PIN doit avoir 4 à 6 chiffres"));
    grab(QStringLiteral("auth_pin_recovery_new_pin"));

    fill(screen->newPinField(), QStringLiteral("12345"));
    fill(screen->repeatPinField(), QStringLiteral("12345"));
    click(screen->mainButton());
    EXPECT_EQ(snack(), QStringLiteral("Nouveau code enregistré."));
    ASSERT_TRUE(container().authControllerProvider().state().isAdmin());
    const auto stored = await(container().usersRepositoryProvider()->getById(admin.id));
    ASSERT_TRUE(stored);
    // The new hash records five digits, so the next sign-in shows five dots and checks after the
    // fifth.
    EXPECT_EQ(core::PinHasher::expectedLength(stored->pinHash), 5); // five dots at the next sign-in
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("12345"), stored->pinHash));
}

TEST_F(PinRecoveryTest, AShopSwitchAfterTheVerificationAsksForTheIdentityAgain)
{
    verifyWith(QStringLiteral("patron@boutique.mg"), QStringLiteral("secret1"));
    ASSERT_TRUE(screen->isVerified());
    // Activates shop "b" after the check succeeded. Saving must then drop the verification,
    // because it was made for the other shop's account.
    activate(QStringLiteral("b"));
    fill(screen->newPinField(), QStringLiteral("5678"));
    fill(screen->repeatPinField(), QStringLiteral("5678"));
    click(screen->mainButton());
    EXPECT_FALSE(screen->isVerified());
    EXPECT_EQ(error(), QStringLiteral("Cette adresse n'est pas celle du compte de cette boutique."));
    EXPECT_TRUE(screen->emailField()->isVisible());
}

TEST_F(PinRecoveryTest, AUserWhoIsNotAnAdministratorIsNotVerified)
{
    const data::User cashier = addUser(QStringLiteral("Aina"), QStringLiteral("1111"), QStringLiteral("cashier"));
    // go rather than push, so the cashier's recovery screen replaces the administrator's.
    router().go(QStringLiteral("/pin-recovery/") + cashier.id);
    screen = current<PinRecoveryScreen>();
    ASSERT_NE(screen, nullptr);
    verifyWith(QStringLiteral("patron@boutique.mg"), QStringLiteral("secret1"));
    EXPECT_FALSE(screen->isVerified());
    EXPECT_EQ(error(), QStringLiteral("Pas de connexion Internet. Vérifiez votre réseau, puis réessayez."));
}

// Without a backend there is no account to prove anything with.
class OfflinePinRecoveryTest : public AuthScreensTest
{
};

// With no backend configured, the error shows as soon as the screen opens, the main button is
// disabled and no identity fields are shown.
TEST_F(OfflinePinRecoveryTest, SaysAtOnceThatRecoveryNeedsTheShopsOnlineAccount)
{
    const data::User admin = addUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin"));
    startRouter();
    router().push(QStringLiteral("/pin-recovery/") + admin.id);
    auto *screen = current<PinRecoveryScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->errorLabel()->text(), l10n::AppLocalizations::of().pinRecoveryNeedsOnlineAccount());
    EXPECT_FALSE(screen->mainButton()->isEnabled());
    EXPECT_FALSE(screen->emailField()->isVisible());
    grab(QStringLiteral("auth_pin_recovery_offline"));
}

} // namespace
} // namespace korvi::auth::test
