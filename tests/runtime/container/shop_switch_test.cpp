/*
 * Exercises how the container moves between shop databases. Repositories and the database open
 * lazily. A switch lets queued writes finish before closing the old file, and holders of the old
 * database keep it open until they release it. Per-shop entries are rebuilt, while process entries
 * and live sources carry over. Each test starts from the fixture with shop "a" active, switches
 * through activate, and checks files through opened() and rowsIn().
 */
#include "data/local/database_closed_error.h"
#include "support/container_fixture.h"

#include <QDateTime>

namespace korvi::test {
namespace {

using ShopSwitchTest = ContainerFixture;

// Returns the pending future without waiting, so callers can leave several writes queued at once;
// every cashier gets PIN "1234".
QFuture<data::User> addCashier(app::AppContainer &c, const QString &name)
{
    return c.usersRepositoryProvider()->createUser(name, QStringLiteral("1234"), QStringLiteral("cashier"));
}

// Asking for the active names opens nothing; two repositories requested in turn share one opened
// file, so opened() lists shop_a once.
TEST_F(ShopSwitchTest, NothingIsOpenedBeforeItsFirstUse)
{
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(container().activeDbNameProvider(), QStringLiteral("shop_a"));
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    container().usersRepositoryProvider();
    container().salesRepositoryProvider();
    EXPECT_EQ(opened(), QStringList{QStringLiteral("shop_a")});
}

TEST_F(ShopSwitchTest, WithoutActiveShopTheDefaultDatabaseIsUsed)
{
    // An empty account state has no active shop, so the database name falls back to "pallimora"
    // and the shop id is empty.
    container().accountControllerProvider().setState(core::AccountState{});
    EXPECT_EQ(container().activeDbNameProvider(), QStringLiteral("pallimora"));
    EXPECT_EQ(container().activeShopIdProvider(), QString());
}

TEST_F(ShopSwitchTest, WritesInFlightLandInTheOldShopWhichIsClosedOnceAfterThem)
{
    const std::shared_ptr<data::UsersRepository> before = container().usersRepositoryProvider();
    const std::shared_ptr<data::AppDatabase> oldDatabase = container().appDatabaseProvider();
    // The three writes are started and not awaited, so they are still queued when the switch
    // begins.
    QList<QFuture<data::User>> inFlight;
    for (const QString &name : {QStringLiteral("Aina"), QStringLiteral("Bako"), QStringLiteral("Dera")})
        inFlight.append(addCashier(container(), name));

    activate(QStringLiteral("b"));

    // The switch waited for the queued writes before closing the old file.
    for (const QFuture<data::User> &write : inFlight)
        EXPECT_TRUE(write.isFinished());
    for (const QFuture<data::User> &write : inFlight)
        EXPECT_EQ(failureOf(write), "");
    EXPECT_TRUE(oldDatabase->isClosed());
    // Each shop file was opened exactly once across the whole switch.
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("shop_a"), QStringLiteral("shop_b")}));

    // A repository taken before the switch still refers to the old, closed database.
    EXPECT_NE(failureOf<data::DatabaseClosedError>(before->hasAnyUser()), "");
    EXPECT_EQ(&before->database(), oldDatabase.get());
    EXPECT_NE(&container().usersRepositoryProvider()->database(), oldDatabase.get());
    EXPECT_EQ(container().appDatabaseProvider()->filePath(), shopFile(QStringLiteral("shop_b")));

    // Every repository now writes to the new file.
    await(addCashier(container(), QStringLiteral("Fara")));
    await(container().settingsRepositoryProvider()->initShop(QStringLiteral("Boutique B")));
    await(container().categoriesRepositoryProvider()->create(QStringLiteral("Boissons"), std::nullopt));
    data::NewExpense rent;
    rent.amount = 50000;
    rent.category = QStringLiteral("loyer");
    rent.createdBy = QStringLiteral("u1");
    rent.paidFromCash = false;
    await(container().expensesRepositoryProvider()->addExpense(rent));

    // Shop a holds only the three writes made before the switch; everything written after it
    // landed in shop b, one row per table.
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("users")), 3);
    for (const QString &table : {QStringLiteral("settings"), QStringLiteral("categories"), QStringLiteral("expenses")})
        EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), table), 0) << table.toStdString();
    EXPECT_EQ(rowsIn(QStringLiteral("shop_b"), QStringLiteral("users")), 1);
    for (const QString &table : {QStringLiteral("settings"), QStringLiteral("categories"), QStringLiteral("expenses")})
        EXPECT_EQ(rowsIn(QStringLiteral("shop_b"), table), 1) << table.toStdString();
}

TEST_F(ShopSwitchTest, ADatabaseHeldOpenByARunOutlivesTheSwitchAndClosesWithItsLastHolder)
{
    const std::shared_ptr<data::UsersRepository> before = container().usersRepositoryProvider();
    // Two independent holders of the same shop-a database; the switch must not close it while
    // either remains.
    std::shared_ptr<data::AppDatabase> run = container().shopScope()->holdOpen();
    std::shared_ptr<data::AppDatabase> photos = container().shopScope()->holdOpen();

    activate(QStringLiteral("b"));

    // The run goes on writing to the old shop's file; the new shop is in use meanwhile.
    EXPECT_FALSE(run->isClosed());
    await(data::UsersRepository(*run).createUser(QStringLiteral("Aina"), QStringLiteral("1234"),
                                                 QStringLiteral("cashier")));
    await(addCashier(container(), QStringLiteral("Bako")));
    EXPECT_EQ(rowsIn(QStringLiteral("shop_a"), QStringLiteral("users")), 1);
    EXPECT_EQ(rowsIn(QStringLiteral("shop_b"), QStringLiteral("users")), 1);

    run.reset();
    // Releasing one holder is not enough: the database stays open and reads through the old
    // repository still succeed.
    EXPECT_FALSE(photos->isClosed());
    EXPECT_EQ(failureOf(before->hasAnyUser()), "");
    photos.reset();
    // Closed once its last holder let go.
    EXPECT_NE(failureOf<data::DatabaseClosedError>(before->hasAnyUser()), "");
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("shop_a"), QStringLiteral("shop_b")}));
}

TEST_F(ShopSwitchTest, AnAccountChangeKeepingTheDatabaseRebuildsNothing)
{
    const std::shared_ptr<data::AppDatabase> database = container().appDatabaseProvider();
    int rebuilt = 0;
    QObject::connect(&container(), &app::AppContainer::shopScopeChanged, [&rebuilt] { ++rebuilt; });
    core::AccountState renamed = container().accountControllerProvider().state();
    // Only the name changes and the entry's database name stays shop_a, so no scope rebuild is
    // signalled and the same database object stays in use.
    renamed.shops[0].name = QStringLiteral("Nouveau nom");
    container().accountControllerProvider().setState(renamed);

    EXPECT_EQ(rebuilt, 0);
    EXPECT_FALSE(database->isClosed());
    EXPECT_EQ(container().appDatabaseProvider(), database);
}

TEST_F(ShopSwitchTest, ShopEntriesOfFeaturesAreRebuiltAndProcessEntriesKept)
{
    struct Tally
    {
        data::AppDatabase *database;
    };
    // A shop-scope entry is built once per scope and cached, so two calls return the same pointer
    // until a switch replaces the scope.
    auto shopTally = [this] {
        return container().scopeEntry<Tally>(
            [](app::ShopScope &scope) { return std::make_unique<Tally>(Tally{&scope.database()}); });
    };
    int made = 0;
    // A process entry lives as long as the container; made counts how often its factory runs and
    // must stay at one across the switch.
    auto processTally = [&] {
        return &container().processEntry<Tally>([&made](app::AppContainer &) {
            ++made;
            return std::make_unique<Tally>(Tally{nullptr});
        });
    };

    const std::shared_ptr<Tally> first = shopTally();
    EXPECT_EQ(shopTally(), first);
    Tally *kept = processTally();
    int told = 0;
    QObject::connect(&container(), &app::AppContainer::shopScopeChanged, [&told] { ++told; });

    activate(QStringLiteral("b"));

    EXPECT_EQ(told, 1);
    const std::shared_ptr<Tally> second = shopTally();
    EXPECT_NE(second, first);
    // The rebuilt entry was made from the new scope, so it points at shop b's database.
    EXPECT_EQ(second->database, container().appDatabaseProvider().get());
    EXPECT_EQ(processTally(), kept);
    EXPECT_EQ(made, 1);
}

TEST_F(ShopSwitchTest, LiveEntriesFollowTheActiveShopKeepingTheirValueMeanwhile)
{
    await(addCashier(container(), QStringLiteral("Aina")));
    // The same LiveSource object is kept across the switch and follows the new shop.
    const std::shared_ptr<core::LiveSource<QList<data::User>>> users = container().activeUsersProvider();
    EXPECT_EQ(awaitValue(*users).size(), 1);

    activate(QStringLiteral("b"));

    // Until the new shop answers, the holder still sees the last value, never loading.
    EXPECT_FALSE(users->value().isLoading());
    // Waits for shop b's first answer, an empty list, since b has no users yet.
    EXPECT_TRUE(valueWhen(*users, [](const QList<data::User> &list) { return list.isEmpty(); }).isEmpty());
    await(addCashier(container(), QStringLiteral("Bako")));
    EXPECT_EQ(valueWhen(*users, [](const QList<data::User> &list) { return list.size() == 1; })
                  .first()
                  .name,
              QStringLiteral("Bako"));
    EXPECT_TRUE(users->isActive());
}

TEST_F(ShopSwitchTest, FirstRunIsCheckedAgainOnTheNewShop)
{
    const auto firstRun = container().firstRunProvider();
    EXPECT_TRUE(awaitValue(*firstRun));
    EXPECT_EQ(container().firstRunProvider(), firstRun);

    activate(QStringLiteral("b"));
    await(addCashier(container(), QStringLiteral("Bako")));
    // invalidate forces a recompute on shop b, which now has a user and answers false.
    firstRun->invalidate();
    EXPECT_TRUE(firstRun->isComputing());
    EXPECT_FALSE(valueWhen(*firstRun, [&firstRun](bool) { return !firstRun->isComputing(); }));

    // Switching back recomputes without an invalidate, and shop a answers true again.
    activate(QStringLiteral("a"));
    EXPECT_TRUE(firstRun->isComputing());
    EXPECT_TRUE(valueWhen(*firstRun, [&firstRun](bool) { return !firstRun->isComputing(); }));
}

} // namespace
} // namespace korvi::test
