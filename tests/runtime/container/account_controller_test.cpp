// The shops controller on real shop files: every change is written at once, the open
// database and the photo folder follow the active shop.

#include "core/account/cloud_account_resolution.h"
#include "core/security/pin_hasher.h"
#include "data/local/tables/users_table.h"
#include "data/photo/photo_paths.h"
#include "core/error/argument_error.h"
#include "support/container_fixture.h"
#include "support/scripted_shops_remote.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace korvi::test {
namespace {

using core::AccountState;
using core::ShopEntry;

// A fixed cloud account id. A fresh cloud account's database is named "pallimora-" followed by it.
const QString kOwner = QStringLiteral("7d3e5f10-2a4b-4c6d-8e9f-0a1b2c3d4e5f");

class AccountControllerTest : public ContainerFixture
{
protected:
    // Hands the scripted registry to the container, so tests can script listings, hold them in
    // flight and inject failures.
    void configure(app::AppContainer::Options &options) override { options.shopsRemote = registry; }

    app::AccountController &controller() { return container().accountControllerProvider(); }
    // A reference into the controller's live state, so it reflects later changes made through the
    // controller.
    const AccountState &state() { return controller().state(); }

    // The fixture's account, bound to the cloud account kOwner.
    void bind()
    {
        // Sets the owner on a copy, then stores the same copy in the fake account store and in the
        // controller, so comparisons of accounts().current with state() start out equal.
        AccountState bound = state();
        bound.ownerAccountId = kOwner;
        accounts().current = bound;
        controller().setState(bound);
    }

    QFuture<ShopEntry> createShop(const QString &id, const QString &name)
    {
        // The new shop's first user is always "Patron" with the hash of PIN 4321, which usersIn
        // checks later.
        return controller().createShop(QStringLiteral("Patron"), pinHash, id, name, std::nullopt);
    }

    QList<data::User> usersIn(const QString &dbName)
    {
        // Opens the shop file on its own connection, separate from the container's active
        // database.
        auto db = data::AppDatabase::open(shopFile(dbName), data::shopSchema());
        const auto users = await(db->run([](data::SqlConnection &c) { return data::UsersTable::select(c); }));
        // Waits for the close so the file is released before the test goes on or opens it again.
        db->close().waitForFinished();
        return users;
    }

    std::shared_ptr<ScriptedShopsRemote> registry = std::make_shared<ScriptedShopsRemote>();
    const QString pinHash = core::PinHasher::hash(QStringLiteral("4321"));
};

TEST_F(AccountControllerTest, SwitchingReopensTheDatabaseWritesTheAccountAndMovesThePhotoFolder)
{
    // Creates a user in shop a, the active shop at the start, before switching.
    await(container().usersRepositoryProvider()->createUser(QStringLiteral("Aina"), QStringLiteral("1234"),
                                                            QStringLiteral("cashier")));
    const int writes = accounts().writes;

    await(controller().switchTo(QStringLiteral("b")));
    EXPECT_EQ(container().activeDbNameProvider(), QStringLiteral("shop_b"));
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
    EXPECT_EQ(accounts().current.activeShopId, QStringLiteral("b"));
    // A switch stores the account exactly once.
    EXPECT_EQ(accounts().writes, writes + 1);
    ASSERT_TRUE(data::PhotoPaths::dir());
    EXPECT_TRUE(data::PhotoPaths::dir()->endsWith(QStringLiteral("photos/b")));

    // Every repository now writes to shop b's file.
    await(container().usersRepositoryProvider()->createUser(QStringLiteral("Bako"), QStringLiteral("1234"),
                                                            QStringLiteral("cashier")));
    await(container().settingsRepositoryProvider()->initShop(QStringLiteral("Boutique B")));
    await(container().categoriesRepositoryProvider()->create(QStringLiteral("Boissons"), std::nullopt));
    // Aina stays in shop a's file while Bako lands in shop b's, so each file holds one user.
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("users")), 1);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_b"), QStringLiteral("users")), 1);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_b"), QStringLiteral("settings")), 1);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_b"), QStringLiteral("categories")), 1);

    // The active shop again, or a shop the account does not hold: nothing is written.
    await(controller().switchTo(QStringLiteral("b")));
    await(controller().switchTo(QStringLiteral("inconnue")));
    EXPECT_EQ(accounts().writes, writes + 1);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
}

TEST_F(AccountControllerTest, AFailedWriteReachesTheCallerAfterListenersSawTheChange)
{
    accounts().failWrites = true;
    // The switch fails with the store's error, yet the container already moved to b while the
    // stored account still names a.
    EXPECT_EQ(failureOf(controller().switchTo(QStringLiteral("b"))), "disque plein");
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
    EXPECT_EQ(accounts().current.activeShopId, QStringLiteral("a"));
}

TEST_F(AccountControllerTest, RenameStoresTheTrimmedNameAndIgnoresBlankNames)
{
    const int writes = accounts().writes;
    // A name that is blank after trimming, and an unknown shop id, are both ignored without a
    // write.
    await(controller().rename(QStringLiteral("b"), QStringLiteral("   ")));
    await(controller().rename(QStringLiteral("inconnue"), QStringLiteral("Dépôt")));
    EXPECT_EQ(accounts().writes, writes);

    // Leading spaces and the trailing tab are trimmed. The stored account equals the in-memory one
    // after a single write.
    await(controller().rename(QStringLiteral("b"), QStringLiteral("  Épicerie Rova \t")));
    EXPECT_EQ(state().shops[1].name, QStringLiteral("Épicerie Rova"));
    EXPECT_EQ(accounts().current, state());
    EXPECT_EQ(accounts().writes, writes + 1);
}

TEST_F(AccountControllerTest, SleepingNeverLeavesTheAccountWithoutAnAwakeShop)
{
    const int writes = accounts().writes;
    // The active shop falls asleep: the first awake shop becomes active, and the open
    // database and the photo folder follow it.
    await(controller().setSleeping(QStringLiteral("a"), true));
    EXPECT_TRUE(state().shops[0].sleeping);
    EXPECT_EQ(container().activeDbNameProvider(), QStringLiteral("shop_b"));
    EXPECT_EQ(container().appDatabaseProvider()->filePath(), shopFile(QStringLiteral("shop_b")));
    EXPECT_TRUE(data::PhotoPaths::dir()->endsWith(QStringLiteral("photos/b")));
    EXPECT_EQ(accounts().writes, writes + 1);

    // The last awake shop stays awake.
    await(controller().setSleeping(QStringLiteral("b"), true));
    EXPECT_FALSE(state().shops[1].sleeping);
    EXPECT_EQ(accounts().writes, writes + 1);

    // Waking a shop keeps the active one.
    await(controller().setSleeping(QStringLiteral("a"), false));
    EXPECT_FALSE(state().shops[0].sleeping);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
    EXPECT_EQ(accounts().writes, writes + 2);
}

TEST_F(AccountControllerTest, TheCloudBindingsAccountReplacesTheWholeAccountOnlyWhenItDiffers)
{
    const int writes = accounts().writes;
    // Passing the current state changes nothing and writes nothing.
    await(controller().replaceForCloudAccount(state()));
    EXPECT_EQ(accounts().writes, writes);

    const AccountState other = core::freshCloudAccount(kOwner);
    // A differing account replaces the state, the stored current account and that owner's saved
    // copy, and the open database becomes "pallimora-" followed by the owner id.
    await(controller().replaceForCloudAccount(other));
    EXPECT_EQ(state(), other);
    EXPECT_EQ(accounts().current, other);
    EXPECT_EQ(accounts().copies.value(kOwner), other);
    EXPECT_EQ(container().activeDbNameProvider(), QStringLiteral("pallimora-") + kOwner);
}

TEST_F(AccountControllerTest, TheRegistryResultIsSavedUnlessTheAccountChangedMeanwhile)
{
    const QString listed = QUuid::createUuid().toString(QUuid::WithoutBraces);
    registry->registry
        = {{QStringLiteral("b"), QStringLiteral("Boutique Bé"), false}, {listed, QStringLiteral("Kiosque"), true}};

    // A rename while the registry is asked wins: the registry's answer is dropped.
    registry->holdListing = true;
    QFuture<void> first = controller().syncRegistry();
    ASSERT_TRUE(waitUntil([this] { return registry->listings == 1; }));
    await(controller().rename(QStringLiteral("a"), QStringLiteral("Boutique Aa")));
    const AccountState renamed = state();
    registry->release();
    awaitOnLoop(first);
    // The account changed while the registry answered, so the listing is discarded and the rename
    // stays.
    EXPECT_EQ(state(), renamed);
    // Both shops were registered along the way, for the next reconciliation.
    EXPECT_EQ(registry->created, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    registry->holdListing = false;
    // Unheld, the listing is applied. Registry shops come first in registry order, with b taking
    // the registry's name, and the listed new shop keeps its sleeping flag. Shop a, known only
    // locally, moves to the end, now marked registered.
    awaitOnLoop(controller().syncRegistry());
    ASSERT_EQ(state().shops.size(), 3);
    EXPECT_EQ(state().shops[0],
              (ShopEntry{QStringLiteral("b"), QStringLiteral("Boutique Bé"), QStringLiteral("shop_b"),
                         QStringLiteral("photos/b"), false, true}));
    EXPECT_EQ(state().shops[1].id, listed);
    EXPECT_TRUE(state().shops[1].sleeping);
    EXPECT_EQ(state().shops[2].id, QStringLiteral("a"));
    EXPECT_TRUE(state().shops[2].registered);
    EXPECT_EQ(accounts().current, state());
}

TEST_F(AccountControllerTest, RegistryFailuresAreSwallowed)
{
    registry->listFailure = std::make_exception_ptr(std::logic_error("bug"));
    const AccountState before = state();
    // failureOf yields an empty string when nothing is thrown. A listing failure leaves the state
    // untouched and reaches no caller.
    EXPECT_EQ(failureOf([&] { awaitOnLoop(controller().syncRegistry()); }), "");
    EXPECT_EQ(state(), before);

    registry->listFailure = nullptr;
    accounts().failWrites = true;
    // A failed write during sync is swallowed too.
    EXPECT_EQ(failureOf([&] { awaitOnLoop(controller().syncRegistry()); }), "");
}

TEST_F(AccountControllerTest, ANewShopGetsItsPreparedDatabaseAndJoinsTheAccountUnregistered)
{
    bind();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The name is trimmed. The new entry gets database "pallimora-" followed by its id and photo
    // folder "photos/" followed by its id, and starts awake and unregistered at the end of the
    // list. The active shop stays a.
    const ShopEntry entry = awaitOnLoop(createShop(id, QStringLiteral("  Dépôt  ")));

    const ShopEntry expected{
        id, QStringLiteral("Dépôt"), QStringLiteral("pallimora-") + id, QStringLiteral("photos/") + id, false, false};
    EXPECT_EQ(entry, expected);
    ASSERT_EQ(state().shops.size(), 3);
    EXPECT_EQ(state().shops.last(), expected);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    EXPECT_EQ(accounts().current, state());

    // The prepared database holds exactly the owner user with the given PIN hash.
    const QList<data::User> users = usersIn(expected.dbName);
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users.first().name, QStringLiteral("Patron"));
    EXPECT_EQ(users.first().pinHash, pinHash);
}

TEST_F(AccountControllerTest, AShopAlreadyInTheAccountIsMovedToTheEndWithoutADatabase)
{
    bind();
    const qsizetype openedBefore = opened().size();
    // An id already in the account keeps its stored name, ignores the new one, moves to the end
    // and opens no database.
    const ShopEntry entry = awaitOnLoop(createShop(QStringLiteral("a"), QStringLiteral("Autre nom")));
    EXPECT_EQ(entry.name, QStringLiteral("Boutique A"));
    EXPECT_EQ(state().shops.last(), entry);
    EXPECT_EQ(state().shops.first().id, QStringLiteral("b"));
    EXPECT_EQ(opened().size(), openedBefore);
}

TEST_F(AccountControllerTest, ANewShopIsRefusedAndTheAccountKeptWhenItCannotBeMade)
{
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const AccountState unbound = state();
    // Without a bound owner, creation fails, the state is unchanged and no database file is made.
    EXPECT_NE(failureOf(createShop(id, QStringLiteral("Dépôt"))), "");
    EXPECT_EQ(state(), unbound);
    EXPECT_FALSE(QFile::exists(shopFile(QStringLiteral("pallimora-") + id)));

    bind();
    const AccountState bound = state();
    // An id such as "../b" is refused with an ArgumentError before any file is touched.
    EXPECT_EQ(failureOf<core::ArgumentError>(createShop(QStringLiteral("../b"), QStringLiteral("Dépôt"))),
              "Identifiant de boutique invalide.");

    // A database that holds someone else already.
    {
        auto db = data::AppDatabase::open(shopFile(QStringLiteral("pallimora-") + id), data::shopSchema());
        await(data::UsersRepository(*db).createUser(QStringLiteral("Aina"), QStringLiteral("1111"),
                                                    QStringLiteral("cashier")));
        db->close().waitForFinished();
    }
    // A target database that already has users is refused, and the account is left as it was.
    EXPECT_EQ(failureOf([&] { awaitOnLoop(createShop(id, QStringLiteral("Dépôt"))); }),
              "La base de destination contient déjà des utilisateurs.");
    EXPECT_EQ(state(), bound);

    // The account changes hands while the database is prepared.
    const QString other = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QFuture<ShopEntry> pending = createShop(other, QStringLiteral("Kiosque"));
    AccountState handedOver = state();
    handedOver.ownerAccountId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The owner changes after preparation starts, so the pending creation must fail and leave the
    // new owner's state untouched.
    controller().setState(handedOver);
    EXPECT_NE(failureOf([&] { awaitOnLoop(pending); }), "");
    EXPECT_EQ(state(), handedOver);
    // The prepared file stays, closed, for a later attempt.
    EXPECT_EQ(usersIn(QStringLiteral("pallimora-") + other).size(), 1);
}

} // namespace
} // namespace korvi::test
