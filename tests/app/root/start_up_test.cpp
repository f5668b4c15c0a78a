/*
 * Each test starts the real program on the temporary home of `env`, after laying down account
 * files and shop databases there, and checks what the boot made of them: the route shown, the
 * stored account, the photo folder and the data the container's providers read. `start()` and
 * `stop()` come from `StartedProgram`. `withShop` and its helpers prepare a database while the
 * program is not running, and the first test stops the program before adding a user, then starts
 * it again. Results are read back from disk through the file stores and from the container.
 */
#include "app/root/pallimora_app.h"
#include "app/root/splash_screen.h"
#include "runtime/router/go_router_provider.h"
#include "core/account/shop_names.h"
#include "data/account/file_account_store.h"
#include "data/account/file_data_owner_store.h"
#include "data/local/open_shop_database.h"
#include "data/local/prefs/local_text_file.h"
#include "data/local/tables/shop_schema.h"
#include "data/photo/photo_paths.h"
#include "data/repositories/cash/parked_sales_repository.h"
#include "data/repositories/catalog/products_repository.h"
#include "data/repositories/settings/users_repository.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/cart/parked_sales_controller.h"
#include "support/memory_account_stores.h"
#include "support/shop_db.h"
#include "support/ui_test_support.h"
#include "started_program.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUuid>
#include <gtest/gtest.h>

namespace korvi::app {
namespace {

using korvi::test::await;
using korvi::test::waitUntil;

// A program started on an empty home folder (the documents and application-support
// folders of a fresh temporary home): the real account files and shop databases.
class StartUpTest : public test::StartedProgram
{
protected:
    // The router's current path: "/welcome" for a shop without a user, "/login" once it has one,
    // as the first test shows.
    QString location() { return goRouterProvider(*container).location(); }

    // The path the data layer uses for a support file, so a test can damage account.json exactly
    // where the boot reads it.
    static QString supportFile(const QString &name) { return data::localTextFile(name); }

    // Read anew from the account file, not from the controller, so a test sees what the boot wrote
    // to disk.
    static core::AccountState storedAccount() { return data::FileAccountStore().read(); }

    // A shop database as another program would leave it: opened, changed, closed.
    template<class F>
    static void withShop(const QString &dbName, F change)
    {
        // Opened by database name alone, which is how each test reaches a shop before `start()` or
        // after `stop()`.
        auto db = data::AppDatabase::forShop(dbName);
        change(*db);
        // Blocks until the close has finished, so the next step (`start()` or another `withShop`)
        // opens a file no longer in use.
        db->close().waitForFinished();
    }

    static void addUser(const QString &dbName)
    {
        withShop(dbName, [](data::AppDatabase &db) {
            await(data::UsersRepository(db).createUser(QStringLiteral("Patron"), QStringLiteral("1234"),
                                                       QStringLiteral("admin")));
        });
    }

    // The cart is empty; only its number matters, as the test on the active shop reads it back to
    // tell which shop the boot loaded.
    static void park(const QString &dbName, qint64 number)
    {
        withShop(dbName, [number](data::AppDatabase &db) {
            await(data::ParkedSalesRepository(db).save(core::ParkedCart(number, core::Cart())));
        });
    }

    // One per test, so no account file, shop or photo of one test is seen by the next.
    korvi::test::TempEnv env;
};

TEST_F(StartUpTest, AFirstStartMakesTheShopTheAccountAndThePhotoFolderAndWelcomes)
{
    start();
    EXPECT_EQ(location(), QStringLiteral("/welcome"));
    ui::test::grabForLooking(root.get(), QStringLiteral("start_up_first_start"));

    // The shop database, at the current schema.
    const QString shopFile = data::shopDatabasePath(QStringLiteral("pallimora"));
    ASSERT_TRUE(QFile::exists(shopFile));
    auto db = container->appDatabaseProvider();
    EXPECT_EQ(db->filePath(), shopFile);
    const auto [tables, version] = await(db->run([](data::SqlConnection &c) {
        return std::pair(c.selectValue(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                                      "AND name NOT LIKE 'sqlite_%'"))
                             .toInt(),
                         c.selectValue(QStringLiteral("PRAGMA user_version")).toInt());
    }));
    // Both numbers are tied to the current schema: a new table or a new migration changes them.
    EXPECT_EQ(tables, 17);
    EXPECT_EQ(version, 25);

    // One shop with a new random id, on the default database, not yet known to the cloud.
    const core::AccountState account = storedAccount();
    ASSERT_EQ(account.shops.size(), 1);
    const core::ShopEntry shop = account.shops.constFirst();
    // A string that does not parse as a UUID gives a null id, whose version is not
    // `QUuid::Random`, so this check catches it too.
    EXPECT_EQ(QUuid::fromString(shop.id).version(), QUuid::Random) << shop.id.toStdString();
    // The whole entry is compared, with its id taken from itself, so every field but the id is
    // fixed: an empty name, the default database, the "photos" folder and two false flags.
    EXPECT_EQ(shop, (core::ShopEntry{shop.id, QString(), QStringLiteral("pallimora"), QStringLiteral("photos"), false,
                                     false}));
    EXPECT_EQ(account.activeShopId, shop.id);
    EXPECT_EQ(account.ownerAccountId, std::nullopt);
    EXPECT_TRUE(account.legacyImported);
    EXPECT_EQ(container->accountControllerProvider().state(), account);

    // Compared in native separators, as `PhotoPaths::dir()` gives it.
    const QString photos = QDir(data::appSupportFolder()).filePath(QStringLiteral("photos"));
    EXPECT_TRUE(QFileInfo(photos).isDir());
    EXPECT_EQ(data::PhotoPaths::dir(), QDir::toNativeSeparators(photos));

    // Started again once the shop has a user: the PIN sign-in, with the same account.
    stop();
    // With a user in the default shop, the same start goes to "/login", and the account file must
    // come out unchanged.
    addUser(QStringLiteral("pallimora"));
    start();
    EXPECT_EQ(location(), QStringLiteral("/login"));
    EXPECT_EQ(storedAccount(), account);
}

TEST_F(StartUpTest, ADatabaseAlreadySynchronisedComesBackUnderItsCloudShop)
{
    // A data owner and an already initialised shop: the boot takes the owner id as the shop's id
    // and as `ownerAccountId`, the shop's name from its settings, and sets the last flag.
    data::FileDataOwnerStore().setOwner(QStringLiteral("cloud-7"));
    withShop(QStringLiteral("pallimora"), [](data::AppDatabase &db) {
        await(data::SettingsRepository(db).initShop(QStringLiteral("Chez Lova")));
    });
    start();
    const core::AccountState account = storedAccount();
    EXPECT_EQ(account.shops, (QList<core::ShopEntry>{{QStringLiteral("cloud-7"), QStringLiteral("Chez Lova"),
                                                       QStringLiteral("pallimora"), QStringLiteral("photos"), false,
                                                       true}}));
    EXPECT_EQ(account.ownerAccountId, QStringLiteral("cloud-7"));
}

// The default shop has parked cart 1 and no user; "b2" has cart 7 and a user. Only "b2" gives
// "/login" and a single cart numbered 7, so any step that read the default shop would show here.
TEST_F(StartUpTest, TheActiveShopChosenByTheBootIsTheOneEveryStepReads)
{
    core::AccountState stored;
    stored.shops = {core::ShopEntry{QStringLiteral("first"), QStringLiteral("Un"), QStringLiteral("pallimora"),
                                    QStringLiteral("photos"), false, false},
                    core::ShopEntry{QStringLiteral("b2"), QStringLiteral("Deux"), core::dbNameForShop(u"b2"_qs),
                                    core::photoDirForShop(u"b2"_qs), false, false}};
    stored.activeShopId = QStringLiteral("b2");
    stored.legacyImported = true;
    data::FileAccountStore().write(stored);
    // Different parked carts and users in each shop: only the second shop's must be read.
    park(QStringLiteral("pallimora"), 1);
    park(core::dbNameForShop(u"b2"_qs), 7);
    addUser(core::dbNameForShop(u"b2"_qs));

    start();
    // `dbNameForShop("b2")` yields "pallimora-b2", the name checked here.
    EXPECT_EQ(container->activeDbNameProvider(), QStringLiteral("pallimora-b2"));
    EXPECT_EQ(location(), QStringLiteral("/login"));
    EXPECT_TRUE(data::PhotoPaths::dir()->endsWith(QDir::toNativeSeparators(QStringLiteral("photos/b2"))));

    const auto boot = common::parkedSalesBootProvider(*container);
    ASSERT_TRUE(boot->value().hasValue());
    ASSERT_EQ(boot->value().value().size(), 1);
    EXPECT_EQ(boot->value().value().constFirst().number(), 7);
    EXPECT_EQ(common::parkedSalesProvider(*container)->state().carts().size(), 1);
    // The stored account already names its active shop, so the boot writes nothing back.
    EXPECT_EQ(storedAccount(), stored); // nothing to rewrite
}

TEST_F(StartUpTest, AStoredAccountWithoutActiveShopGetsItsFirstShopAndIsRewritten)
{
    core::AccountState stored;
    stored.shops = {core::ShopEntry{QStringLiteral("x"), QString(), QStringLiteral("pallimora"),
                                    QStringLiteral("photos"), false, false}};
    stored.legacyImported = true;
    data::FileAccountStore().write(stored);
    // No active shop is stored, so the boot picks the first, "x", and writes it back to the file.
    start();
    EXPECT_EQ(storedAccount().activeShopId, QStringLiteral("x"));
}

TEST_F(StartUpTest, ADamagedAccountFileIsKeptAsideAndNoShopFileIsLost)
{
    addUser(QStringLiteral("pallimora"));
    // An empty `run` only so that this shop's file exists on disk.
    withShop(core::dbNameForShop(u"other"_qs), [](data::AppDatabase &db) { await(db.run([](data::SqlConnection &) {})); });
    QFile damaged(supportFile(QStringLiteral("account.json")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Cut off in the middle of a string, so the file cannot be parsed.
    damaged.write("{\"shops\": [{\"id\": \"other\", \"dbName\": \"pallimora-oth");
    damaged.close();

    start();
    // The account is rebuilt with one shop on the default database, whose user leads to "/login".
    EXPECT_EQ(location(), QStringLiteral("/login")); // the default database's user
    EXPECT_EQ(storedAccount().shops.size(), 1);
    // The damaged file is moved aside under the "illisible-" suffix, and its content is kept.
    const QStringList aside = QDir(data::appSupportFolder())
                                  .entryList({QStringLiteral("account.json.illisible-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(data::appSupportFolder()).filePath(aside.constFirst()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("{\"shops\""));
    // Neither shop file is removed, even the one named only by the lost account.
    EXPECT_TRUE(QFile::exists(data::shopDatabasePath(QStringLiteral("pallimora-other"))));
    EXPECT_TRUE(QFile::exists(data::shopDatabasePath(QStringLiteral("pallimora"))));
}

TEST_F(StartUpTest, OnceStartedThePhotosOfOlderVersionsAreNamedInTheShopsFolder)
{
    // Older versions kept the photo folder's files under their full path; a picture
    // anywhere else is the user's own and stays where it is.
    const QString folder = data::appSupportFolder() + QStringLiteral("/photos");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString picture = folder + QStringLiteral("/savon.png");
    // One picture inside the photo folder and one outside it; only the first is renamed.
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    QTemporaryDir elsewhere;
    const QString own = elsewhere.filePath(QStringLiteral("vacances.png"));
    QImage(8, 8, QImage::Format_RGB32).save(own);
    QString soapId;
    QString holidaysId;
    withShop(QStringLiteral("pallimora"), [&](data::AppDatabase &db) {
        data::ProductsRepository products(db);
        soapId = await(products.createProduct({.name = QStringLiteral("Savon"), .photoPath = picture}, 3)).id;
        holidaysId = await(products.createProduct({.name = QStringLiteral("Plage"), .photoPath = own}, 1)).id;
    });

    start();
    const auto migration = container->photoMigrationProvider();
    ASSERT_TRUE(waitUntil([&] { return migration->value().hasValue(); }));
    // One photo path changed: "savon.png" inside the folder, while the outside picture keeps its
    // full path.
    EXPECT_EQ(migration->value().value(), 1);
    EXPECT_EQ(data::PhotoPaths::dir(), folder);
    EXPECT_EQ(await(container->productsRepositoryProvider()->getById(soapId))->photoPath, QStringLiteral("savon.png"));
    EXPECT_TRUE(QFile::exists(picture));
    EXPECT_EQ(await(container->productsRepositoryProvider()->getById(holidaysId))->photoPath, own);
    EXPECT_TRUE(QFile::exists(own));
    // No copy of the outside picture is made in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("savon.png")});
}

TEST_F(StartUpTest, AFailedBootStepDoesNotBlockTheStart)
{
    auto accounts = std::make_shared<korvi::test::MemoryAccountStore>();
    // Every account write fails, so the boot's account step ends in error.
    accounts->failWrites = true;
    AppContainerOptions options;
    options.accountStore = accounts;
    start(std::move(options));
    EXPECT_TRUE(container->accountBootProvider()->value().hasError());
    // After that error, the account controller stays empty and the default database is used, yet
    // the start still reaches "/welcome".
    EXPECT_EQ(container->accountControllerProvider().state(), core::AccountState());
    EXPECT_EQ(container->activeDbNameProvider(), QStringLiteral("pallimora"));
    EXPECT_EQ(location(), QStringLiteral("/welcome"));
}

TEST_F(StartUpTest, TheSplashShowsUntilTheBootStepsAreDone)
{
    // Built by hand, without `start()`, to see the splash before any boot step has run.
    container = std::make_unique<AppContainer>();
    root = std::make_unique<PallimoraApp>(*container);
    root->resize(1280, 720);
    root->show();
    EXPECT_EQ(root->phase(), PallimoraApp::Phase::Booting);
    EXPECT_TRUE(root->splash()->isVisible());
    ui::test::grabForLooking(root.get(), QStringLiteral("start_up_splash"));

    int shown = 0;
    // Connected after `show()`: the phase is still Booting, so the signal comes later, while
    // `waitUntil` lets events run. The count must reach exactly one.
    QObject::connect(root.get(), &PallimoraApp::firstScreenShown, [&shown] { ++shown; });
    ASSERT_TRUE(waitUntil([&shown] { return shown == 1; }));
    EXPECT_FALSE(root->splash()->isVisible());
}

} // namespace
} // namespace korvi::app
