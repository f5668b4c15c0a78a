// The "Mon compte" sheet of a computer whose shop lives in a cloud account of the
// stand-in of the hosted backend: its entries with and without a cloud session, and
// the ways out of them.

#include "data/account/cloud_auth_service.h"
#include "data/local/app_database.h"
#include "data/shops/initial_shop_repository.h"
#include "account_menu_test_support.h"
#include "features/cloud/account_menu_sheet.h"
#include "features/cloud/account_tile.h"
#include "app/routes/shell_setup.h"
#include "features/common/header/shell_hooks.h"
#include "support/cloud_device.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/temp_env.h"
#include "support/ui_test_support.h"

#include <QApplication>
#include <QUuid>

namespace korvi::cloud::test {
namespace {

using korvi::test::awaitOnLoop;
using korvi::test::waitUntil;

// One value serves both to create the hosted account and to sign its cloud session in during
// SetUp, so the two always match.
const QString kPassword = QStringLiteral("mot-de-passe");

// Each test gets its own hosted account and a device whose container talks to that backend. A shop
// is created for the account, its administrator is signed in locally, and the router starts on the
// till.
class AccountMenuTest : public korvi::test::hosted::HostedBackendTest
{
protected:
    void SetUp() override
    {
        HostedBackendTest::SetUp();
        ui::test::ensureTheme();
        // A random 128-bit id inside the address gives every run a distinct account, so repeated
        // runs against the same backend do not reuse an address.
        email = QStringLiteral("patron.%1@boutique.test").arg(QUuid::createUuid().toString(QUuid::Id128));
        account = backend().createAccount(email, kPassword);
        // The device is built from the backend's base URL and anon key. container() and router()
        // dereference it, so nothing that calls them may run before this line.
        device = std::make_unique<korvi::test::CloudDevice>(backend().baseUrl().toString(), backend().anonKey());
        // The shop of the account, made here as the set-up makes it, with one customer.
        awaitOnLoop(cloudAuth().signIn(email, kPassword), 20'000);
        // The shop is created while the cloud session is signed in and is tied to the account id
        // and the sync remote. The dereferenced result is the shop's first user, kept as admin and
        // signed in below.
        admin = *awaitOnLoop(data::InitialShopRepository(*container().appDatabaseProvider())
                                 .create(QStringLiteral("1234"), &container().syncRemoteProvider(), account.id,
                                         QStringLiteral("Épicerie Soa")),
                             20'000);
        // One live customer, so that the sign-out test can count exactly one row afterwards.
        korvi::test::await(container().customersRepositoryProvider()->createCustomer(QStringLiteral("Rakoto"),
                                                                                     QStringLiteral("0341234567")));
        container().authControllerProvider().setUser(admin);
        // The cached first-run answer is dropped so it is computed again for the new shop. It must
        // come out false before the shell is installed.
        container().firstRunProvider()->invalidate();
        ASSERT_FALSE(korvi::test::awaitOnLoop(container().firstRunProvider()->future()));
        app::installShell(router(), container());
        ASSERT_TRUE(device->showRouter());
        router().go(QStringLiteral("/cashier"));
    }

    void TearDown() override
    {
        // SetUp can stop at a failed assertion before the device exists. Closing windows goes
        // through router(), which needs the device, so it only runs when there is one.
        if (device)
            ui::test::closeWindowsBut(router().view());
        device.reset();
    }

    app::AppContainer &container() { return device->container(); }
    app::Router &router() { return device->router(); }
    data::CloudAuthService &cloudAuth() { return container().cloudAuthServiceProvider(); }

    // Opens the menu as the header's avatar does, and gives its content once shown.
    AccountMenuSheet *openMenu()
    {
        // This is the same hook the header's avatar calls. When the shell registered none, null is
        // returned and the calling test stops at its ASSERT_NE.
        const auto &hook = common::shellHooks(container()).showAccountMenuSheet;
        if (!hook)
            return nullptr;
        hook(router().view());
        // The hook only asks for the sheet. shownAccountMenu then polls the top-level windows and
        // gives null if none shows in time.
        return shownAccountMenu();
    }

    // Gives the tile labels in display order, so a whole menu can be checked with one list
    // comparison.
    static QStringList labels(AccountMenuSheet *menu)
    {
        QStringList result;
        for (AccountTile *tile : menu->tiles())
            result.append(tile->label());
        return result;
    }

    bool menuClosed()
    {
        return waitUntil([] { return visibleAccountMenu() == nullptr; });
    }

    // Members are destroyed in reverse order, so env, declared first, outlives the device.
    korvi::test::TempEnv env;
    QString email;
    korvi::test::hosted::HostedAccount account;
    std::unique_ptr<korvi::test::CloudDevice> device;
    data::User admin;
};

TEST_F(AccountMenuTest, SigningOutOfTheCloudAccountKeepsTheShopOnTheDevice)
{
    // Kept to show that the active shop is the same after the cloud session ends.
    const QString shop = container().activeShopIdProvider();
    AccountMenuSheet *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // With a cloud session the menu has three tiles. The sign-out tile is last, marked
    // destructive, and shows the account's email as its subtitle.
    EXPECT_EQ(labels(menu), (QStringList{"Changer d'utilisateur", "Réglages", "Se déconnecter du compte"}));
    AccountTile *signOut = menu->tiles().last();
    EXPECT_TRUE(signOut->isDestructive());
    EXPECT_EQ(signOut->subtitle(), email);
    EXPECT_FALSE(menu->tiles().first()->isDestructive());
    ui::test::grabForLooking(router().view(), QStringLiteral("account_menu_signed_in"));

    QTest::mouseClick(signOut, Qt::LeftButton);
    // Sign-out goes to the backend, hence the long wait for the route to reach /sign-in.
    ASSERT_TRUE(waitUntil([&] { return router().path() == QStringLiteral("/sign-in"); }, 20'000));
    EXPECT_TRUE(menuClosed());
    EXPECT_FALSE(cloudAuth().isSignedIn());
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
    // The cloud identity falls back to its empty default value.
    EXPECT_EQ(container().cloudIdentityProvider(), app::CloudIdentity{});
    // The shop's data stays where it was.
    EXPECT_EQ(container().activeShopIdProvider(), shop);
    // The admin user and the single customer made in SetUp are both still readable from the local
    // database.
    EXPECT_TRUE(korvi::test::await(container().usersRepositoryProvider()->getById(admin.id)).has_value());
    EXPECT_EQ(korvi::test::await(container().appDatabaseProvider()->run([](data::SqlConnection &c) {
                  return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM customers WHERE deleted_at IS NULL"))
                      .toLongLong();
              })),
              1);
}

TEST_F(AccountMenuTest, WithoutACloudSessionTheMenuChangesTheUserOrOpensTheSettings)
{
    // The cloud session is ended directly, and the cached identity is invalidated so that the menu
    // sees the change. The sign-out tile is then absent.
    awaitOnLoop(cloudAuth().signOut(), 20'000);
    container().invalidateCloudIdentity();
    AccountMenuSheet *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(labels(menu), (QStringList{"Changer d'utilisateur", "Réglages"}));
    ui::test::grabForLooking(router().view(), QStringLiteral("account_menu_signed_out"));

    // The tile at index 1 opens the settings; the local user stays signed in.
    QTest::mouseClick(menu->tiles().at(1), Qt::LeftButton);
    EXPECT_TRUE(menuClosed());
    EXPECT_EQ(router().path(), QStringLiteral("/settings"));
    EXPECT_TRUE(container().authControllerProvider().state().isSignedIn());

    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The first tile changes the user. The local user is signed out and the route goes to /login.
    QTest::mouseClick(menu->tiles().first(), Qt::LeftButton);
    EXPECT_TRUE(menuClosed());
    EXPECT_EQ(router().path(), QStringLiteral("/login"));
    EXPECT_FALSE(container().authControllerProvider().state().isSignedIn());
}

// Changing the user ends only the local sign-in. The cloud session stays, and the identity still
// holds the email with a true flag.
TEST_F(AccountMenuTest, ChangingTheUserKeepsTheCloudSession)
{
    AccountMenuSheet *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->tiles().first(), Qt::LeftButton);
    EXPECT_TRUE(menuClosed());
    EXPECT_EQ(router().path(), QStringLiteral("/login"));
    EXPECT_TRUE(cloudAuth().isSignedIn());
    EXPECT_EQ(container().cloudIdentityProvider(), (app::CloudIdentity{email, true}));
}

} // namespace
} // namespace korvi::cloud::test
