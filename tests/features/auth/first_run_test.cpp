/*
 * Takes a new offline installation through the first-run screens: welcome, the set-up form with
 * its field checks, the till, the starter catalogue sheet, and the PIN sign-in after signing out.
 * The fixture is AuthScreensTest with online left false, so no backend or cloud account is
 * configured. Results are read from the screens, the controllers, and row counts in the shop_a
 * tables. Further tests cover Escape and Alt+Left leading back from set-up, set-up on a database
 * that already has a user, and closing the catalogue sheet without choosing.
 */
#include "auth_test_support.h"

#include "app/routes/placeholder_screen.h"
#include "data/repositories/settings/initial_shop_ids.h"
#include "features/auth/business_type_sheet.h"
#include "features/auth/setup_screen.h"
#include "features/auth/welcome_screen.h"

namespace korvi::auth::test {
namespace {

using FirstRunTest = AuthScreensTest;

// A new installation without a backend: from the welcome screen to the till, then
// signing out and in again with the PIN chosen at set-up.
TEST_F(FirstRunTest, AShopIsSetUpOfflineAndItsAdministratorSignsInAgainWithThePin)
{
    // A new device's first shop has no name yet.
    core::AccountState fresh = accounts().current;
    // The stored accounts and the controller's live state are changed together, so both hold the
    // nameless shop before the router starts.
    fresh.shops[0].name.clear();
    accounts().current = fresh;
    container().accountControllerProvider().setState(fresh);
    startRouter();
    ASSERT_EQ(router().location(), QStringLiteral("/welcome"));
    ASSERT_NE(current<WelcomeScreen>(), nullptr);
    grab(QStringLiteral("auth_welcome"));

    click(current<WelcomeScreen>()->startButton());
    ASSERT_EQ(router().location(), QStringLiteral("/setup"));
    SetupScreen *setup = current<SetupScreen>();
    ASSERT_NE(setup, nullptr);
    // Offline set-up asks for no cloud account, so its e-mail and password fields stay hidden.
    EXPECT_FALSE(setup->asksForAccount());
    EXPECT_FALSE(setup->emailField()->isVisible());
    EXPECT_FALSE(setup->passwordField()->isVisible());
    EXPECT_EQ(child<QLabel>("setup-intro")->text(), l10n::AppLocalizations::of().setupIntroOffline());

    // Refused fields say why under themselves; nothing is written.
    fill(setup->pinField(), QStringLiteral("123"));
    click(setup->startButton());
    EXPECT_EQ(setup->shopNameField()->errorText(), QStringLiteral("Ce champ est obligatoire"));
    EXPECT_EQ(setup->pinField()->errorText(), QStringLiteral("Le PIN doit avoir 4 à 6 chiffres"));
    grab(QStringLiteral("auth_setup_offline_refused"));
    // The PIN field takes digits only, six at most.
    fill(setup->pinField(), QStringLiteral("12a34567"));
    // Typing "12a34567": the letter is dropped and the seventh digit is cut off, leaving "123456".
    EXPECT_EQ(setup->pinField()->text(), QStringLiteral("123456"));

    fill(setup->shopNameField(), QStringLiteral("Ma Boutique"));
    fill(setup->pinField(), QStringLiteral("1234"));
    click(setup->startButton());
    click(setup->startButton()); // a second press while busy does nothing
    ASSERT_TRUE(reach(QStringLiteral("/cashier")));

    const app::AuthState &auth = container().authControllerProvider().state();
    ASSERT_TRUE(auth.isAdmin());
    // The admin's id is derived from the shop id "a" rather than generated.
    EXPECT_EQ(auth.user->id, data::initialAdminId(QStringLiteral("a"))); // the device's first shop id
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("users")), 1);
    const auto settings = await(container().settingsRepositoryProvider()->get());
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->id, data::initialSettingsId(QStringLiteral("a")));
    EXPECT_EQ(settings->shopName, QStringLiteral("Ma Boutique"));
    // The name typed names the shop in the device's shop list (and the backup files).
    EXPECT_EQ(container().accountControllerProvider().state().activeShop()->name, QStringLiteral("Ma Boutique"));
    EXPECT_EQ(accounts().current.shops.at(0).name, QStringLiteral("Ma Boutique"));

    // The till offers the starter catalogue while it is empty.
    const QFuture<void> seeded = showBusinessTypeSheet(router().currentScreen(), container());
    QPushButton *other = shownButton("business-type-autre");
    grab(QStringLiteral("auth_business_type_sheet"));
    click(other);
    ASSERT_TRUE(waitUntil([&] { return seeded.isFinished(); }));
    EXPECT_EQ(snack(), QStringLiteral("Catalogue créé ! Mets tes prix, et tu peux vendre."));
    // That choice gives four categories and no products.
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("categories")), 4);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("products")), 0);

    // The first-run check was computed again: signing out leads to the PIN sign-in.
    ASSERT_TRUE(waitUntil([this] { return !container().firstRunProvider()->isComputing(); }));
    container().authControllerProvider().logout();
    ASSERT_EQ(router().location(), QStringLiteral("/login"));
    ASSERT_NE(pinView(), nullptr);
    // auth refers to the live state, so after logout its user may be gone; the expected id then
    // falls back to initialAdminId("a").
    ASSERT_TRUE(waitUntil([this] { return pinView()->model().tiles.size() == 1; }));
    // The sign-in is expected to show four dots, after a four-digit PIN was chosen at set-up.
    EXPECT_EQ(pinView()->dotCount(), 4);
    EXPECT_EQ(pinView()->model().selectedId, auth.user ? auth.user->id : data::initialAdminId(QStringLiteral("a")));
    // The shop name is shown in capitals on the sign-in.
    ASSERT_TRUE(waitUntil([this] { return pinView()->shopNameLabel()->text() == QStringLiteral("MA BOUTIQUE"); }));
    grab(QStringLiteral("auth_login"));

    typeDigits(QStringLiteral("9999"));
    // A wrong PIN empties the dots and leaves nobody signed in.
    EXPECT_EQ(pinView()->promptLabel()->text(), QStringLiteral("Code PIN incorrect"));
    EXPECT_EQ(pinView()->filledDots(), 0);
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    grab(QStringLiteral("auth_login_wrong_pin"));

    typeDigits(QStringLiteral("1234"));
    ASSERT_TRUE(reach(QStringLiteral("/home")));
    EXPECT_TRUE(container().authControllerProvider().state().isAdmin());
}

TEST_F(FirstRunTest, TheSetUpOpensInItsFirstFieldAndEscapeLeadsBack)
{
    startRouter();
    // The window is activated so that keyboard focus can reach the first field.
    router().view()->window()->show();
    QApplication::setActiveWindow(router().view()->window());
    // Both rounds start from /welcome: the first round leads back there, so the second can press
    // start again.
    for (const bool altLeft : {false, true}) {
        click(current<WelcomeScreen>()->startButton());
        SetupScreen *setup = current<SetupScreen>();
        ASSERT_NE(setup, nullptr);
        // Offline the shop's name is the first field.
        ASSERT_TRUE(waitUntil([setup] { return setup->shopNameField()->lineEdit()->hasFocus(); })) << altLeft;
        QTest::keyClick(setup->shopNameField()->lineEdit(), altLeft ? Qt::Key_Left : Qt::Key_Escape,
                        altLeft ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(router().location(), QStringLiteral("/welcome")) << altLeft;
    }
}

// A user is added after the set-up screen opens but before it is submitted. Set-up then writes no
// settings, keeps the single existing user, and leads to the PIN sign-in.
TEST_F(FirstRunTest, ADatabaseThatAlreadyHasAUserCreatesNothingAndOpensThePinSignIn)
{
    startRouter();
    router().go(QStringLiteral("/setup"));
    SetupScreen *setup = current<SetupScreen>();
    ASSERT_NE(setup, nullptr);
    addUser(QStringLiteral("Voisin"), QStringLiteral("4444"), QStringLiteral("admin"));

    fill(setup->shopNameField(), QStringLiteral("Ma Boutique"));
    fill(setup->pinField(), QStringLiteral("1234"));
    click(setup->startButton());
    ASSERT_TRUE(reach(QStringLiteral("/login")));
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("users")), 1);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("settings")), 0);
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
}

// Cancelling the sheet seeds nothing and shows no message. A later choice, made once categories
// exist, adds no categories but still shows the message.
TEST_F(FirstRunTest, ClosingTheBusinessTypeSheetSeedsNothingAndAShopWithCategoriesStillHearsTheMessage)
{
    startRouter();
    QWidget *screen = router().currentScreen();
    QFuture<void> cancelled = showBusinessTypeSheet(screen, container());
    click(shownButton("business-type-cancel"));
    ASSERT_TRUE(waitUntil([&] { return cancelled.isFinished(); }));
    EXPECT_EQ(ui::SnackBar::current(screen), nullptr);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("categories")), 0);

    // The default categories are seeded directly, so the count taken next is the one the second
    // choice must leave unchanged.
    await(container().categoriesRepositoryProvider()->seedDefaultsIfEmpty());
    const qint64 before = rowsIn(QStringLiteral("shop_a"), QStringLiteral("categories"));
    QFuture<void> again = showBusinessTypeSheet(screen, container());
    click(shownButton("business-type-epicerie"));
    ASSERT_TRUE(waitUntil([&] { return again.isFinished(); }));
    EXPECT_EQ(snack(), QStringLiteral("Catalogue créé ! Mets tes prix, et tu peux vendre."));
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("categories")), before);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("products")), 0);
}

} // namespace
} // namespace korvi::auth::test
