// The cloud paths of the first-run set-up and of the PIN recovery, with the program's
// own cloud sign-in talking to the stand-in of the hosted backend.

#include "auth_test_support.h"

#include "core/security/pin_hasher.h"
#include "features/auth/pin_recovery_screen.h"
#include "features/auth/setup_screen.h"
#include "support/hosted/hosted_backend.h"
#include "support/hosted/hosted_client.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QUuid>

namespace korvi::auth::test {
namespace {

// Runs the auth screens against one hosted backend shared by the whole suite, with the program's
// own cloud sign-in pointed at it.
class HostedAuthScreensTest : public AuthScreensTest
{
protected:
    // The backend is started once per suite. A start failure is kept as text instead of being
    // thrown, so each test can skip with the reason.
    static void SetUpTestSuite()
    {
        s_backend = std::make_unique<korvi::test::hosted::HostedBackend>();
        try {
            s_backend->start();
        } catch (const std::exception &error) {
            s_failure = error.what();
        }
    }
    // Destroys the backend after the last test of the suite.
    static void TearDownTestSuite() { s_backend.reset(); }

    void SetUp() override
    {
        if (!s_failure.empty())
            GTEST_SKIP() << "the hosted backend did not start: " << s_failure;
        // QUuid::Id128 gives the UUID as 32 hex digits without braces or dashes, so each test gets
        // a plain address of its own and accounts made by earlier tests never collide.
        email = QStringLiteral("patron.%1@boutique.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        AuthScreensTest::SetUp();
    }

    // Points the container at the running backend's URL and anon key. The cloud session is written
    // to a per-test temporary directory, so no session carries over to the next test.
    void configure(app::AppContainer::Options &options) override
    {
        options.backend = data::BackendConfig{s_backend->baseUrl().toString(), s_backend->anonKey()};
        options.cloudSessionFile = m_sessions.filePath(QStringLiteral("cloud_session.json"));
    }

    static korvi::test::hosted::HostedBackend &backend() { return *s_backend; }
    data::CloudAuthService &cloudAuth() { return container().cloudAuthServiceProvider(); }

    QString email;

private:
    // Owned by each fixture instance and removed with it, together with the session file inside
    // it.
    QTemporaryDir m_sessions;
    // Shared by every test of the suite. It is null only before SetUpTestSuite runs.
    inline static std::unique_ptr<korvi::test::hosted::HostedBackend> s_backend;
    inline static std::string s_failure;
};

TEST_F(HostedAuthScreensTest, TheSetUpCreatesTheCloudAccountAndOffersTheSignInForAnAddressThatHasOne)
{
    // Makes an account directly at the backend, so the address is already taken before the screen
    // submits it.
    const korvi::test::hosted::HostedAccount existing = backend().createAccount();
    startRouter();
    router().go(QStringLiteral("/setup"));
    auto *setup = current<SetupScreen>();
    ASSERT_NE(setup, nullptr);
    auto submit = [&](const QString &address) {
        fill(setup->emailField(), address);
        fill(setup->passwordField(), QStringLiteral("mot-de-passe"));
        fill(setup->shopNameField(), QStringLiteral("Ma Boutique"));
        fill(setup->pinField(), QStringLiteral("1234"));
        click(setup->startButton());
    };

    // The backend refuses the address with its own code: the owner is offered the sign-in.
    submit(QStringLiteral(" ") + existing.email.toUpper());
    ui::ConfirmDialog *offer = dialog();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->messageLabel()->text(),
              QStringLiteral("Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau."));
    // A refused sign-up must leave the device without a session.
    EXPECT_FALSE(cloudAuth().isSignedIn());
    click(offer->cancelButton());
    // Cancelling must bring the screen back to idle before the second submit, or the second click
    // could land while it is still busy.
    ASSERT_TRUE(waitUntil([&] { return !setup->isBusy(); }));

    // A new address: the account is made at the backend and the device is signed in to
    // it; the backend holds no user of the new shop, so its first administrator is made
    // here and signed in, and the till opens (the set-up screen is gone).
    submit(email);
    // The ten-second limit covers real network round trips: sign-up, sign-in and creating the
    // shop's first administrator.
    ASSERT_TRUE(waitUntil([&] { return router().path() == QStringLiteral("/cashier"); }, 10'000));
    EXPECT_TRUE(cloudAuth().isSignedIn());
    EXPECT_EQ(container().cloudIdentityProvider(), (app::CloudIdentity{email, true}));
    // The user id must parse as a UUID, which shows it came from the backend's account and is not
    // empty.
    EXPECT_FALSE(QUuid::fromString(cloudAuth().userId().value_or(QString())).isNull());
    EXPECT_TRUE(container().authControllerProvider().state().isAdmin());
    // A separate client signs in at the token endpoint with the typed password. This proves the
    // account exists with that password, independently of the program's own session.
    korvi::test::hosted::HostedClient device(backend().baseUrl(), backend().anonKey());
    const korvi::test::hosted::HostedReply again = device.post(
        QStringLiteral("/auth/v1/token"),
        QJsonDocument(QJsonObject{{QStringLiteral("email"), email}, {QStringLiteral("password"), "mot-de-passe"}}).toJson(),
        QUrlQuery({{QStringLiteral("grant_type"), QStringLiteral("password")}}));
    EXPECT_EQ(again.status, 200);
}

TEST_F(HostedAuthScreensTest, ThePinRecoveryChecksThePasswordAtTheBackend)
{
    const korvi::test::hosted::HostedAccount account = backend().createAccount(email, QStringLiteral("mot-de-passe"));
    // The device is signed in to the account before the router starts, so the recovery screen
    // opens on a signed-in device.
    QFuture<void> signedIn = cloudAuth().signIn(email, QStringLiteral("mot-de-passe"));
    ASSERT_TRUE(waitUntil([&] { return signedIn.isFinished(); }, 10'000));
    // waitUntil only waits for the future. await then rethrows any sign-in failure, so the test
    // stops there and does not go on to fail later.
    await(signedIn);
    const data::User admin = addUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin"));
    startRouter();
    router().push(QStringLiteral("/pin-recovery/") + admin.id);
    auto *screen = current<PinRecoveryScreen>();
    ASSERT_NE(screen, nullptr);
    auto verify = [&](const QString &password) {
        // Pads and upper-cases the address, so verification only passes if the typed address is
        // normalised before it is compared with the signed-in account's.
        fill(screen->emailField(), QStringLiteral("  ") + email.toUpper());
        fill(screen->passwordField(), password);
        click(screen->mainButton());
        ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }, 10'000));
    };

    // The backend refuses the wrong password, and the screen reports that as an incorrect password
    // rather than as a network error.
    verify(QStringLiteral("pas-le-bon"));
    EXPECT_EQ(screen->errorLabel()->text(), QStringLiteral("Mot de passe incorrect."));
    EXPECT_FALSE(screen->isVerified());

    verify(QStringLiteral("mot-de-passe"));
    ASSERT_TRUE(screen->isVerified());
    // A successful check keeps the device on the same account and does not switch to another.
    EXPECT_EQ(cloudAuth().userId(), account.id);
    fill(screen->newPinField(), QStringLiteral("4321"));
    fill(screen->repeatPinField(), QStringLiteral("4321"));
    click(screen->mainButton());
    EXPECT_EQ(snack(), QStringLiteral("Nouveau code enregistré."));
    ASSERT_TRUE(container().authControllerProvider().state().isAdmin());
    const auto stored = await(container().usersRepositoryProvider()->getById(admin.id));
    ASSERT_TRUE(stored);
    // The hash stored for the administrator must verify against the new PIN, so the save reached
    // the repository.
    EXPECT_TRUE(core::PinHasher::verify(QStringLiteral("4321"), stored->pinHash));
}

} // namespace
} // namespace korvi::auth::test
