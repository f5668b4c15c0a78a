// The cloud sign-in screen on fresh computers, against the stand-in of the hosted
// backend: creating an account, signing in where the shop already exists or not yet,
// refusals, no network, and the recovery of a forgotten password.

#include "auth_test_support.h"

#include "core/account/account_state.h"
#include "data/account/cloud_auth_service.h"
#include "data/shops/initial_shop_repository.h"
#include "data/sync/sync_controller.h"
#include "features/auth/cloud_auth_screen.h"
#include "features/auth/notice_dialog.h"
#include "features/auth/reset_code_dialog.h"
#include "support/cloud_device.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/temp_env.h"
#include "ui/text_input_dialog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrlQuery>
#include <QUuid>

namespace korvi::auth::test {
namespace {

using korvi::test::CloudDevice;
using korvi::test::hosted::HostedAccount;

// Used both to create backend accounts and to submit the forms. At twelve characters, it passes
// the form's length check.
const QString kPassword = QStringLiteral("mot-de-passe");

// HostedBackendTest supplies backend(). Each test gets a new e-mail address, so accounts left by
// earlier tests don't clash.
class CloudAuthScreenTest : public korvi::test::hosted::HostedBackendTest
{
protected:
    void SetUp() override
    {
        HostedBackendTest::SetUp();
        ui::test::ensureTheme();
        // Id128 formats the UUID as 32 lower-case hex digits without braces or dashes, so the
        // address is new and already lower case.
        email = QStringLiteral("patron.%1@boutique.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    }

    void TearDown() override
    {
        // Windows left open by a test, other than the router's own view, are closed before the
        // device is destroyed.
        if (m_device)
            ui::test::closeWindowsBut(m_device->router().view());
        m_device.reset();
    }

    // The computer the test drives, on the suite's backend unless another endpoint is given.
    CloudDevice &device(const QString &endpoint = {})
    {
        // The device is built on the first call only, and the endpoint counts only then. The
        // no-network test therefore calls device() with its closed port before open() touches it.
        if (!m_device)
            m_device = std::make_unique<CloudDevice>(endpoint.isEmpty() ? backend().baseUrl().toString() : endpoint,
                                                     backend().anonKey());
        return *m_device;
    }
    app::AppContainer &container() { return device().container(); }
    app::Router &router() { return device().router(); }
    data::CloudAuthService &cloud() { return container().cloudAuthServiceProvider(); }

    CloudAuthScreen *open(const QString &location)
    {
        // The router window is shown once per test. Each later call only navigates, and returns
        // null when the location leads to some other screen.
        if (!m_shown) {
            EXPECT_TRUE(device().showRouter());
            m_shown = true;
        }
        router().go(location);
        return qobject_cast<CloudAuthScreen *>(router().currentScreen());
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void fill(ui::AuthField *field, const QString &text)
    {
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
    }

    void submit(CloudAuthScreen *screen, const QString &identifier, const QString &password)
    {
        fill(screen->identifierField(), identifier);
        fill(screen->passwordField(), password);
        click(screen->mainButton());
    }

    // path() leaves out the query, so "/sign-in?email=…" still counts as "/sign-in". Backend round
    // trips get 30 s by default.
    bool reach(const QString &path, int timeoutMs = 30'000)
    {
        return korvi::test::waitUntil([&] { return router().path() == path; }, timeoutMs);
    }

    QString snack(int timeoutMs = 20'000)
    {
        ui::SnackBar *bar = nullptr;
        korvi::test::waitUntil(
            [&] { return (bar = ui::SnackBar::current(router().view())) != nullptr && bar->isVisible(); }, timeoutMs);
        return bar ? bar->message() : QString();
    }

    // Looks only at top-level windows of type T. A short timeout such as 300 ms checks that
    // nothing appeared.
    template<class T>
    T *shown(int timeoutMs = 20'000)
    {
        T *found = nullptr;
        korvi::test::waitUntil(
            [&] {
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (auto *candidate = qobject_cast<T *>(top); candidate && candidate->isVisible())
                        found = candidate;
                }
                return found != nullptr;
            },
            timeoutMs);
        return found;
    }

    void grab(const QString &name) { ui::test::grabForLooking(router().view(), name); }

    // Whether the backend lets that address in with that password.
    bool backendAccepts(const QString &address, const QString &password)
    {
        // Asks the backend's password grant endpoint directly, so the check does not depend on the
        // device's own session.
        const korvi::test::hosted::HostedReply reply = clientFor()->post(
            QStringLiteral("/auth/v1/token"),
            QJsonDocument(QJsonObject{{QStringLiteral("email"), address}, {QStringLiteral("password"), password}})
                .toJson(),
            QUrlQuery({{QStringLiteral("grant_type"), QStringLiteral("password")}}));
        // Any status other than 200 counts as refused.
        return reply.status == 200;
    }

    korvi::test::TempEnv env;
    QString email;

private:
    std::unique_ptr<CloudDevice> m_device;
    // Keeps showRouter to a single call per test, whatever number of locations open() visits.
    bool m_shown = false;
};

// Worked example: "034 12 345 67" loses its spaces and its leading 0, and gains 261 in front,
// giving "261341234567" before the phone domain.
TEST_F(CloudAuthScreenTest, ASignUpWithAPhoneNumberBindsTheDeviceAndOpensTheSetUp)
{
    CloudAuthScreen *screen = open(QStringLiteral("/sign-up"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->mode(), AuthMode::signUp);
    // The sign-up mode offers no "forgotten password" link.
    EXPECT_EQ(screen->forgotLink(), nullptr);
    grab(QStringLiteral("cloud_sign_up"));

    submit(screen, QStringLiteral("034 12 345 67"), kPassword);
    NoticeDialog *reminder = shown<NoticeDialog>();
    ASSERT_NE(reminder, nullptr);
    // While the reminder is open, the screen stays busy, and the move to /setup waits until it is
    // closed.
    EXPECT_TRUE(screen->isBusy());
    grab(QStringLiteral("cloud_sign_up_reminder"));
    click(reminder->closeButton());

    ASSERT_TRUE(reach(QStringLiteral("/setup")));
    const QString address = QStringLiteral("261341234567@") + CloudDevice::phoneDomain;
    EXPECT_EQ(cloud().email(), address);
    // The identity holds the derived phone address, not the number as typed.
    EXPECT_EQ(container().cloudIdentityProvider(), (app::CloudIdentity{address, true}));
    // The device's account now belongs to the new cloud user.
    EXPECT_EQ(container().accountControllerProvider().state().ownerAccountId, cloud().userId());
    // The account really exists on the backend with the chosen password.
    EXPECT_TRUE(backendAccepts(address, kPassword));
}

// The first device lives only inside the block, so it is gone before the tested device is built.
// Its sync must finish without error for the shop to exist on the backend.
TEST_F(CloudAuthScreenTest, ASignInOnANewDeviceBringsTheShopsUsersAndLeadsToThePinSignIn)
{
    const HostedAccount account = backend().createAccount(email, kPassword);
    std::optional<data::User> admin;
    {
        // The shop was set up on another computer and synchronised from there.
        CloudDevice first(backend().baseUrl().toString(), backend().anonKey());
        korvi::test::awaitOnLoop(first.container().cloudAuthServiceProvider().signIn(email, kPassword), 20'000);
        // The shop is created with PIN "1234" under the account's id, so the new device's active
        // shop id can be compared with account.id below.
        admin = korvi::test::awaitOnLoop(
            data::InitialShopRepository(*first.container().appDatabaseProvider())
                .create(QStringLiteral("1234"), &first.container().syncRemoteProvider(), account.id,
                        QStringLiteral("Épicerie Soa")),
            20'000);
        ASSERT_TRUE(admin);
        korvi::test::awaitOnLoop(first.container().syncControllerProvider().syncNow(), 60'000);
        ASSERT_EQ(first.container().syncControllerProvider().state().error, std::nullopt);
    }

    // The address is percent-encoded so it arrives intact as the email query value, which prefills
    // the identifier field.
    CloudAuthScreen *screen = open(QStringLiteral("/sign-in?email=") + QUrl::toPercentEncoding(email));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->identifierField()->text(), email);
    grab(QStringLiteral("cloud_sign_in"));
    fill(screen->passwordField(), kPassword);
    click(screen->mainButton());

    ASSERT_TRUE(reach(QStringLiteral("/login"), 60'000));
    // The admin created on the first computer is now a local user here, with the same id and role.
    const auto users = korvi::test::await(container().usersRepositoryProvider()->getById(admin->id));
    ASSERT_TRUE(users);
    EXPECT_EQ(users->role, QStringLiteral("admin"));
    EXPECT_EQ(container().activeShopIdProvider(), account.id);
}

// An existing account with no shop leads to set-up rather than to the PIN sign-in.
TEST_F(CloudAuthScreenTest, ASignInToAnAccountWithoutAShopLeadsToTheSetUp)
{
    backend().createAccount(email, kPassword);
    CloudAuthScreen *screen = open(QStringLiteral("/sign-in"));
    ASSERT_NE(screen, nullptr);
    // The address is taken in lower case, without the blanks around it.
    submit(screen, QStringLiteral("  ") + email.toUpper(), kPassword);
    ASSERT_TRUE(reach(QStringLiteral("/setup"), 60'000));
    EXPECT_EQ(cloud().email(), email);
}

TEST_F(CloudAuthScreenTest, RefusalsSayWhyInFrenchAndLeaveTheDeviceAsItWas)
{
    backend().createAccount(email, kPassword);
    CloudAuthScreen *screen = open(QStringLiteral("/sign-in"));
    ASSERT_NE(screen, nullptr);
    // The account state and the count of account writes are taken before submitting, so the
    // refusals can be shown to change neither.
    const core::AccountState before = container().accountControllerProvider().state();
    const int writes = device().accounts().writes;

    submit(screen, email, QStringLiteral("pas-le-bon"));
    EXPECT_EQ(snack(), QStringLiteral("E-mail ou mot de passe incorrect."));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->mainButton()->isEnabled());
    EXPECT_FALSE(cloud().isSignedIn());
    grab(QStringLiteral("cloud_sign_in_refused"));

    // Creating an account for an address that has one.
    click(screen->modeLink());
    auto *signUp = qobject_cast<CloudAuthScreen *>(router().currentScreen());
    ASSERT_NE(signUp, nullptr);
    EXPECT_EQ(signUp->mode(), AuthMode::signUp);
    // The earlier message is deleted so snack() waits for the new one and doesn't return the old
    // text.
    if (auto *bar = ui::SnackBar::current(router().view()))
        delete bar;
    submit(signUp, email, kPassword);
    EXPECT_EQ(snack(), QStringLiteral("Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau."));
    EXPECT_FALSE(signUp->isBusy());

    EXPECT_FALSE(cloud().isSignedIn());
    EXPECT_EQ(device().accounts().writes, writes);
    EXPECT_EQ(container().accountControllerProvider().state().ownerAccountId, before.ownerAccountId);
    EXPECT_EQ(container().accountControllerProvider().state().activeShopId, before.activeShopId);
}

// Both forms are submitted against a port that nothing listens on, and neither may touch the
// device's account, identity or users.
TEST_F(CloudAuthScreenTest, WithoutANetworkBothModesSaySoAndChangeNothing)
{
    quint16 port = 0;
    {
        // The server listens only long enough to get a free port. Leaving the block closes it, so
        // connections to that port are refused.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    // The device is built here, with the closed port, before open() could build it on the suite's
    // backend.
    device(QStringLiteral("http://127.0.0.1:%1").arg(port));
    const core::AccountState before = container().accountControllerProvider().state();
    const int writes = device().accounts().writes;

    for (const QString &location : {QStringLiteral("/sign-in"), QStringLiteral("/sign-up")}) {
        CloudAuthScreen *screen = open(location);
        ASSERT_NE(screen, nullptr) << location.toStdString();
        submit(screen, email, kPassword);
        EXPECT_EQ(snack(), QStringLiteral("Pas de connexion Internet. Vérifiez votre réseau, puis réessayez."))
            << location.toStdString();
        EXPECT_FALSE(screen->isBusy());
        // The message is removed so the next mode's snack() sees only its own.
        if (auto *bar = ui::SnackBar::current(router().view()))
            delete bar;
    }
    EXPECT_FALSE(cloud().isSignedIn());
    EXPECT_EQ(container().cloudIdentityProvider(), app::CloudIdentity{});
    EXPECT_EQ(device().accounts().writes, writes);
    EXPECT_EQ(container().accountControllerProvider().state().shops.size(), before.shops.size());
    // No local user was created by either attempt.
    EXPECT_FALSE(korvi::test::await(container().usersRepositoryProvider()->hasAnyUser()));
}

TEST_F(CloudAuthScreenTest, AForgottenPasswordIsReplacedWithTheMailedCode)
{
    backend().createAccount(email, kPassword);
    CloudAuthScreen *screen = open(QStringLiteral("/sign-in"));
    ASSERT_NE(screen, nullptr);

    // A phone login has no mailbox: the owner is told to write to us instead.
    fill(screen->identifierField(), QStringLiteral("034 12 345 67"));
    click(screen->forgotLink());
    NoticeDialog *phone = shown<NoticeDialog>();
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(phone->messageLabel()->text().startsWith(QStringLiteral("Ce compte utilise un numéro de téléphone")));
    click(phone->closeButton());
    EXPECT_EQ(shown<ui::TextInputDialog>(300), nullptr);

    // The blanks around the address are dropped: the dialog is expected to offer the bare address.
    fill(screen->identifierField(), QStringLiteral(" ") + email + QStringLiteral(" "));
    // The lambda's return type is ResetCodeDialog*, so its early exit casts nullptr to that type.
    auto askCode = [&] {
        click(screen->forgotLink());
        ui::TextInputDialog *address = shown<ui::TextInputDialog>();
        EXPECT_NE(address, nullptr);
        if (!address)
            return static_cast<ResetCodeDialog *>(nullptr);
        EXPECT_EQ(address->text(), email);
        click(address->confirmButton());
        return shown<ResetCodeDialog>();
    };
    ResetCodeDialog *codeDialog = askCode();
    ASSERT_NE(codeDialog, nullptr);
    // The code is read from the backend's own record of the mail; it must have six characters.
    const QString code = backend().recoveryCode(email);
    ASSERT_EQ(code.size(), 6);

    // An empty code stops before the backend.
    QTest::keyClicks(codeDialog->passwordField(), QStringLiteral("nouveau-mdp"));
    grab(QStringLiteral("cloud_reset_code"));
    click(codeDialog->saveButton());
    EXPECT_EQ(snack(), QStringLiteral("Mot de passe trop court (min. 6)"));
    EXPECT_FALSE(cloud().isSignedIn());
    if (auto *bar = ui::SnackBar::current(router().view()))
        delete bar;

    // Asking again sends a new code, and the one read afterwards is the one typed.
    codeDialog = askCode();
    ASSERT_NE(codeDialog, nullptr);
    const QString secondCode = backend().recoveryCode(email);
    QTest::keyClicks(codeDialog->codeField(), secondCode);
    QTest::keyClicks(codeDialog->passwordField(), QStringLiteral("nouveau-mdp"));
    click(codeDialog->saveButton());
    EXPECT_EQ(snack(), QStringLiteral("Mot de passe changé avec succès"));
    // Signed in with the new password, then on as after any sign-in: no shop yet.
    ASSERT_TRUE(reach(QStringLiteral("/setup"), 60'000));
    // The new password now works, and the old one no longer does.
    EXPECT_TRUE(backendAccepts(email, QStringLiteral("nouveau-mdp")));
    EXPECT_FALSE(backendAccepts(email, kPassword));
}

// The form's own checks, and a backend that keeps new accounts waiting for a
// confirmation, with a cloud sign-in the test drives.
class CloudAuthFormTest : public AuthScreensTest
{
protected:
    void SetUp() override
    {
        online = true;
        AuthScreensTest::SetUp();
        startRouter();
    }
};

// The identifier is rejected before any call, and so is the five-character password. Each field
// shows its own error, and signUp is never called.
TEST_F(CloudAuthFormTest, AnIdentifierThatIsNeitherAnAddressNorANumberStopsAtTheForm)
{
    router().go(QStringLiteral("/sign-up"));
    auto *screen = current<CloudAuthScreen>();
    ASSERT_NE(screen, nullptr);
    fill(screen->identifierField(), QStringLiteral("patron boutique"));
    fill(screen->passwordField(), QStringLiteral("12345"));
    click(screen->mainButton());
    EXPECT_EQ(screen->identifierField()->errorText(), QStringLiteral("Entre ton e-mail, ou ton numéro (ex. 034 12 345 67)"));
    EXPECT_EQ(screen->passwordField()->errorText(), QStringLiteral("Mot de passe trop court (min. 6)"));
    EXPECT_EQ(cloud->signUps, 0);
    EXPECT_FALSE(screen->isBusy());
    grab(QStringLiteral("cloud_sign_up_invalid"));
}

// Pressing Return in the password field submits like the main button. The service is called once,
// reports no session, and the screen stays on /sign-up.
TEST_F(CloudAuthFormTest, ANewAccountWithoutASessionSaysItMustBeConfirmedFirst)
{
    cloud->signUpOpensSession = false;
    router().go(QStringLiteral("/sign-up"));
    auto *screen = current<CloudAuthScreen>();
    ASSERT_NE(screen, nullptr);
    fill(screen->identifierField(), QStringLiteral("nouveau@boutique.mg"));
    fill(screen->passwordField(), QStringLiteral("secret1"));
    QTest::keyClick(screen->passwordField()->lineEdit(), Qt::Key_Return);
    const QString message = snack();
    EXPECT_EQ(message, QStringLiteral("Compte créé, mais il doit être confirmé avant de pouvoir vous connecter. "
                                      "Confirmez-le, puis réessayez."));
    EXPECT_EQ(cloud->signUps, 1);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(router().path(), QStringLiteral("/sign-up"));
}

} // namespace
} // namespace korvi::auth::test
