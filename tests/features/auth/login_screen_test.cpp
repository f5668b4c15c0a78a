/*
 * Exercises the PIN sign-in. One parameterised test checks how a user tile derives its initials
 * and first name. One fixture seeds two cashiers and drives the login screen through the keypad,
 * the physical keyboard, a scanner with a controlled clock, a user deactivation and the
 * forgotten-PIN dialog: one cashier has a hash that records five digits, the other has an older
 * hash that records no length. A second fixture marks the device online with a cloud session, to
 * check the recovery offer for an administrator and the cloud sign-out. Assertions read the PIN
 * view's model, its dot count, its filled dots and its prompt.
 */
#include "auth_test_support.h"

#include "core/security/pin_hasher.h"
#include "features/auth/pin_user_tile.h"

#include "ui/scanner_input.h"
#include "ui/snack_bar.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QScopeGuard>
#include <QWindow>

namespace korvi::auth::test {
namespace {

// One case: a UTF-8 user name, the initials expected from it and the first word expected as the
// tile's name.
struct InitialsCase
{
    const char *name;
    const char *initials;
    const char *firstWord;
};

class PinUserTileTest : public ::testing::TestWithParam<InitialsCase>
{
};

TEST_P(PinUserTileTest, TakesTheInitialsOfTheFirstTwoWordsAndTheFirstWordAsName)
{
    data::User user;
    user.id = QStringLiteral("u");
    user.name = QString::fromUtf8(GetParam().name);
    user.role = QStringLiteral("cashier");
    const PinUserTile tile = pinUserTileOf(user);
    EXPECT_EQ(tile.initials, QString::fromUtf8(GetParam().initials));
    EXPECT_EQ(tile.name, QString::fromUtf8(GetParam().firstWord));
    EXPECT_EQ(tile.roleLabel, QStringLiteral("Caissier"));
}

// One word gives one initial. Three words give initials from the first two only. Spaces and tabs
// around and between words are skipped, and an accented letter is upper-cased. A blank name gives
// "?" and an empty first word.
INSTANTIATE_TEST_SUITE_P(Names, PinUserTileTest,
                         ::testing::Values(InitialsCase{"aina", "A", "aina"},
                                           InitialsCase{"Aina Rabe Soa", "AR", "Aina"},
                                           InitialsCase{"  élodie \t rasoa ", "ÉR", "élodie"},
                                           InitialsCase{"   ", "?", ""}),
                         [](const ::testing::TestParamInfo<InitialsCase> &param) {
                             // The names contain spaces and non-ASCII letters, which gtest does
                             // not allow in test names, so each case is named by its index.
                             return "name" + std::to_string(param.index);
                         });

// The stored form of PINs from before hashes recorded their length: "<salt>:<sha256>".
QString legacyHash(const QString &pin)
{
    // The salt is a fixed string. The digest is the hex SHA-256 of salt followed by PIN, and
    // nothing in "salt:digest" tells how many digits the PIN has.
    const QString salt = QStringLiteral("c2FsdHNhbHRzYWx0c2FsdA==");
    const QByteArray digest = QCryptographicHash::hash((salt + pin).toUtf8(), QCryptographicHash::Sha256).toHex();
    return salt + QLatin1Char(':') + QString::fromLatin1(digest);
}

// Seeds Aina with a current five-digit hash and Zo with an old-format hash of 654321, then waits
// for the login screen to show both tiles.
class LoginScreenTest : public AuthScreensTest
{
protected:
    void SetUp() override
    {
        AuthScreensTest::SetUp();
        aina = addUser(QStringLiteral("Aina Rabe"), QStringLiteral("12345"), QStringLiteral("cashier"));
        // addUser would store the current format, so Zo's hash is overwritten directly in the
        // database with the old form.
        zo = addUser(QStringLiteral("Zo"), QString(), QStringLiteral("cashier"));
        await(container().appDatabaseProvider()->run([id = zo.id, hash = legacyHash(QStringLiteral("654321"))](
                                                         data::SqlConnection &c) {
            c.execute(QStringLiteral("UPDATE users SET pin_hash = ? WHERE id = ?"), {hash, id});
        }));
        startRouter();
        ASSERT_NE(pinView(), nullptr);
        // The tiles arrive after the screen is shown, so the tests only start once both users are
        // listed.
        ASSERT_TRUE(waitUntil([this] { return pinView()->model().tiles.size() == 2; }));
    }

    data::User aina;
    data::User zo;
};

TEST_F(LoginScreenTest, AHashThatRecordsFiveDigitsGivesFiveDotsAndOneAttemptAtTheFifth)
{
    // The first user by name is selected from the start.
    EXPECT_EQ(pinView()->model().selectedId, aina.id);
    EXPECT_EQ(pinView()->dotCount(), 5);
    // With no settings row, the shop name falls back to the program's own label.
    EXPECT_EQ(pinView()->shopNameLabel()->text(), QStringLiteral("KORVI+")); // no settings row
    EXPECT_EQ(pinView()->model().tiles.first(),
              (PinUserTile{aina.id, QStringLiteral("AR"), QStringLiteral("Aina"), QStringLiteral("Caissier")}));

    // Because the hash records five digits, four digits trigger no check. The fifth triggers the
    // single check: it fails and clears the dots.
    typeDigits(QStringLiteral("1111"));
    EXPECT_EQ(pinView()->filledDots(), 4);
    EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Entrez votre code PIN"));
    typeDigits(QStringLiteral("1"));
    EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Code PIN incorrect"));
    EXPECT_EQ(pinView()->filledDots(), 0);

    // Erasing takes the last digit back and clears the error.
    typeDigits(QStringLiteral("12"));
    click(pinView()->eraseKey());
    EXPECT_EQ(pinView()->filledDots(), 1);
    EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Entrez votre code PIN"));
    typeDigits(QStringLiteral("2345"));
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));
    EXPECT_EQ(container().authControllerProvider().state().user->id, aina.id);
}

TEST_F(LoginScreenTest, ThePinIsTypedOnTheKeyboardAsOnTheKeypad)
{
    // The window must be shown and active for key events to reach focused widgets, as they would
    // on a real device.
    router().view()->window()->show();
    QApplication::setActiveWindow(router().view()->window());
    auto *screen = current<LoginScreen>();
    ASSERT_NE(screen, nullptr);
    // The login screen must take the focus by itself, with no click, so typed keys go straight to
    // the PIN.
    ASSERT_TRUE(waitUntil([screen] {
        return QApplication::focusWidget() == screen || screen->isAncestorOf(QApplication::focusWidget());
    })) << "the keys reach the sign-in at once";
    const auto press = [this, screen](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to whatever widget has focus, or to the screen if none has. The wait after each
        // key also ends once the login screen has been replaced after a successful sign-in.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, key, modifiers);
        return waitUntil([this] { return !current<LoginScreen>() || !current<LoginScreen>()->isBusy(); });
    };

    // Aina's PIN has five digits.
    ASSERT_TRUE(press(Qt::Key_1));
    ASSERT_TRUE(press(Qt::Key_2));
    EXPECT_EQ(pinView()->filledDots(), 2);
    ASSERT_TRUE(press(Qt::Key_Backspace));
    EXPECT_EQ(pinView()->filledDots(), 1);
    // A digit from the numeric keypad counts like one from the top row: "1" then keypad "2" gives
    // two dots.
    ASSERT_TRUE(press(Qt::Key_2, Qt::KeypadModifier));
    ASSERT_TRUE(press(Qt::Key_A));
    EXPECT_EQ(pinView()->filledDots(), 2) << "a letter is no digit";
    ASSERT_TRUE(press(Qt::Key_3));
    ASSERT_TRUE(press(Qt::Key_4));
    // Enter tries what is typed, here too short.
    ASSERT_TRUE(press(Qt::Key_Return));
    EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Code PIN incorrect"));
    EXPECT_EQ(pinView()->filledDots(), 0);

    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5})
        ASSERT_TRUE(press(key));
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));
    EXPECT_EQ(container().authControllerProvider().state().user->id, aina.id);
}

// A scanner used at the sign-in types a code that may start with someone's PIN: it
// signs nobody in, whether the code is longer than the PIN or the PIN itself, and
// however late the program reads its keys (their own times decide). The PIN is left as
// it was for the hand that types it next.
TEST_F(LoginScreenTest, AScannedCodeSignsNobodyInEvenWhenItStartsWithAPin)
{
    // The scanner detector is installed with an injected clock, so key gaps come from now and not
    // from the wall clock. The guard puts the real clock back even if an assertion leaves the test
    // early.
    ui::ScannerInput::install();
    qint64 now = 1'000'000;
    ui::ScannerInput::setClock([&now] { return now; });
    const auto clockBack = qScopeGuard([] { ui::ScannerInput::setClock({}); });
    router().view()->window()->show();
    QApplication::setActiveWindow(router().view()->window());
    const auto atLogin = [this] {
        LoginScreen *screen = current<LoginScreen>();
        return screen && (screen->hasFocus() || screen->isAncestorOf(QApplication::focusWidget()));
    };
    ASSERT_TRUE(waitUntil(atLogin));
    QWindow *window = router().view()->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    // Moves the injected clock forward by afterMs before each key, so the detector sees exactly
    // the gaps given here.
    const auto send = [&](Qt::Key key, const QString &text, qint64 afterMs) {
        now += afterMs;
        QTest::sendKeyEvent(QTest::Click, window, key, text, Qt::NoModifier);
    };
    const auto sendDigits = [&](const QString &digits, qint64 gapMs) {
        for (const QChar digit : digits)
            send(Qt::Key(Qt::Key_0 + digit.digitValue()), QString(digit), gapMs);
    };
    // Aina's PIN is 12345.
    for (const QString &code : {QStringLiteral("1234567890123"), QStringLiteral("12345")}) {
        SCOPED_TRACE(code.toStdString());
        // A second of idle clock separates each code from the keys before it.
        now += 1000;
        sendDigits(code.left(5), 5);
        // The program is busy and reads the rest of the keys late.
        QTest::qWait(300);
        sendDigits(code.mid(5), 5);
        send(Qt::Key_Return, QStringLiteral("\r"), 5);
        QTest::qWait(300);
        EXPECT_FALSE(container().authControllerProvider().state().user.has_value()) << "nobody is signed in";
        LoginScreen *screen = current<LoginScreen>();
        ASSERT_NE(screen, nullptr) << "the sign-in is still shown";
        // The scanned digits must leave the PIN empty and must not count as a wrong attempt.
        EXPECT_EQ(pinView()->filledDots(), 0);
        EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Entrez votre code PIN")) << "nor refused";
        ASSERT_NE(ui::SnackBar::current(screen), nullptr);
        EXPECT_EQ(ui::SnackBar::current(screen)->message(), QStringLiteral("Code scanné non utilisé ici"));
    }
    // By hand, the same digits sign Aina in once the last has gone on.
    sendDigits(QStringLiteral("12345"), 150);
    // The clock moves on after the last digit with no new key. Only then does the test expect the
    // held digits to be checked and Aina signed in.
    now += 150;
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));
    EXPECT_EQ(container().authControllerProvider().state().user->id, aina.id);
}

// Zo's hash records no length, so six dots are shown. The PIN is tried at four, five and six
// digits, and only the sixth wrong digit gives a refusal.
TEST_F(LoginScreenTest, ALegacyHashIsTriedAtFourFiveAndSixDigitsAndIsWrongOnlyAfterTheSixth)
{
    click(pinView()->tile(zo.id));
    EXPECT_EQ(pinView()->model().selectedId, zo.id);
    EXPECT_EQ(pinView()->dotCount(), 6);
    grab(QStringLiteral("auth_login_two_users"));

    typeDigits(QStringLiteral("1111"));
    EXPECT_EQ(pinView()->filledDots(), 4); // tried, and the digits stay
    typeDigits(QStringLiteral("1"));
    EXPECT_EQ(pinView()->filledDots(), 5);
    EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Entrez votre code PIN"));
    typeDigits(QStringLiteral("1"));
    EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Code PIN incorrect"));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());

    // The refusal cleared the dots, so the full six digits are typed again.
    typeDigits(QStringLiteral("654321"));
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));
    EXPECT_EQ(container().authControllerProvider().state().user->id, zo.id);
}

// Zo is selected with two digits typed and then soft-deleted. Selection must fall back to the only
// remaining user and the typed digits must be dropped.
TEST_F(LoginScreenTest, ADeactivatedSelectedUserGivesWayToTheFirstUser)
{
    click(pinView()->tile(zo.id));
    typeDigits(QStringLiteral("65"));
    await(container().usersRepositoryProvider()->softDelete(zo.id));
    ASSERT_TRUE(waitUntil([this] { return pinView()->model().tiles.size() == 1; }));
    EXPECT_EQ(pinView()->model().selectedId, aina.id);
    EXPECT_EQ(pinView()->filledDots(), 0);
}

TEST_F(LoginScreenTest, AForgottenPinOfACashierOrOfAnOfflineAdministratorGetsAPlainAnswer)
{
    // The first selected user is the cashier Aina. The dialog only informs, so there is no cancel
    // button.
    click(pinView()->forgotButton());
    ui::ConfirmDialog *asked = dialog();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->messageLabel()->text(), QStringLiteral("Demandez à l'administrateur de réinitialiser votre code PIN."));
    EXPECT_FALSE(asked->cancelButton()->isVisible());
    // QPointer becomes null if the dialog is deleted, so the wait ends whether the dialog is
    // hidden or destroyed.
    QPointer<ui::ConfirmDialog> first(asked);
    click(asked->confirmButton());
    ASSERT_TRUE(waitUntil([&first] { return !first || !first->isVisible(); }));

    // An administrator on a device with no backend gets the same plain dialog, worded as needing
    // the online account.
    const data::User admin = addUser(QStringLiteral("Bao"), QStringLiteral("1234"), QStringLiteral("admin"));
    ASSERT_TRUE(waitUntil([this] { return pinView()->model().tiles.size() == 3; }));
    click(pinView()->tile(admin.id));
    click(pinView()->forgotButton());
    ui::ConfirmDialog *plain = dialog();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->messageLabel()->text(), l10n::AppLocalizations::of().pinRecoveryNeedsOnlineAccount());
    grab(QStringLiteral("auth_login_forgot_offline_admin"));
}

// The device is signed in to the shop's cloud account.
class OnlineLoginScreenTest : public AuthScreensTest
{
protected:
    // Set in the constructor, so both flags are in place before any SetUp runs.
    OnlineLoginScreenTest()
    {
        online = true;
        cloud->session = true;
    }
};

TEST_F(OnlineLoginScreenTest, AnAdministratorIsOfferedRecoveryByEMailAndTheCloudButtonShowsTheAccount)
{
    const data::User admin = addUser(QStringLiteral("Patron"), QStringLiteral("1234"), QStringLiteral("admin"));
    startRouter();
    ASSERT_TRUE(waitUntil([this] { return pinView() && pinView()->model().tiles.size() == 1; }));
    // While a cloud session exists, the cloud button shows the account's address.
    EXPECT_EQ(pinView()->cloudButton()->text(), QStringLiteral("patron@boutique.mg"));

    click(pinView()->forgotButton());
    ui::ConfirmDialog *offer = dialog();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->messageLabel()->text().startsWith(QStringLiteral("Vous êtes l'administrateur")));
    grab(QStringLiteral("auth_login_forgot_offer"));
    click(offer->confirmButton());
    ASSERT_TRUE(reach(QStringLiteral("/pin-recovery/") + admin.id));

    // Popping the recovery screen returns to the login screen under it.
    router().pop();
    ASSERT_TRUE(reach(QStringLiteral("/login")));
    click(pinView()->cloudButton());
    QPushButton *signOut = shownButton("pin-cloud-sign-out");
    ASSERT_NE(signOut, nullptr);
    grab(QStringLiteral("auth_login_cloud_sheet"));
    click(signOut);
    // Signing out ends the fixture's cloud session, and the button goes back to the sign-in label.
    ASSERT_TRUE(waitUntil([this] { return pinView()->cloudButton()->text() == QStringLiteral("Se connecter"); }));
    EXPECT_FALSE(cloud->session);
}

} // namespace
} // namespace korvi::auth::test
