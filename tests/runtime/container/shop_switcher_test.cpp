/*
 * Tests the PIN-checked switch between shops and the spreading of a new administrator PIN to every
 * shop file. ShopSwitcher takes the container and optional hooks: syncing reports a running
 * synchronisation, steadyMs supplies the clock that slows wrong codes, and syncWaitMs bounds the
 * wait for a run. The fixture gives shops a and b one administrator each with the same PIN.
 * Helpers go through the container for the open shop and through a short-lived connection for any
 * other. Further cases check that changes of the open shop made without a PIN leave nobody from
 * another shop signed in, and that sales carry a user of the open shop.
 */
#include "runtime/container/shop_switcher.h"

#include "core/sale/cart.h"
#include "core/security/pin_hasher.h"
#include "data/repositories/settings/users_repository.h"
#include "support/container_fixture.h"

#include <QFile>
#include <QTest>
#include <functional>

namespace korvi::test {
namespace {

using app::ShopSwitchResult;

// One PIN shared by both administrators, so a code typed in shop a also verifies in shop b unless
// a case changes it.
const QString kPin = QStringLiteral("1234");

// Two shop files, "a" active and "b", each with its administrator "Patron" holding the
// same PIN, and shop a's administrator signed in.
class ShopSwitcherTest : public ContainerFixture
{
protected:
    // Both files get their administrator before anyone signs in; shop_b is written through a
    // separate connection because it is not open.
    void SetUp() override
    {
        ContainerFixture::SetUp();
        adminA = addUser(QStringLiteral("shop_a"), QStringLiteral("Patron"), kPin, QStringLiteral("admin"));
        adminB = addUser(QStringLiteral("shop_b"), QStringLiteral("Patron"), kPin, QStringLiteral("admin"));
        container().authControllerProvider().setUser(adminA);
    }

    // Runs `fn` on the users of the shop file `dbName`, on a connection of the test's own
    // except for the open shop's.
    template<class F>
    auto withUsers(const QString &dbName, F fn)
    {
        // The open shop's file is already held by the container, so its repository is used instead
        // of a second connection.
        if (dbName == container().activeDbNameProvider())
            return fn(*container().usersRepositoryProvider());
        auto database = data::AppDatabase::open(shopFile(dbName), data::shopSchema());
        data::UsersRepository users(*database);
        auto result = fn(users);
        // Closing after each use keeps the test from holding another shop's file open.
        database->close().waitForFinished();
        return result;
    }

    data::User addUser(const QString &dbName, const QString &name, const QString &pin, const QString &role)
    {
        return withUsers(dbName, [&](data::UsersRepository &users) { return await(users.createUser(name, pin, role)); });
    }

    // True only when the user exists in that shop and the stored hash matches the PIN; a missing
    // user gives false.
    bool verifies(const QString &dbName, const QString &userId, const QString &pin)
    {
        return withUsers(dbName, [&](data::UsersRepository &users) {
            const std::optional<data::User> user = await(users.getById(userId));
            return user && core::PinHasher::verify(pin, user->pinHash);
        });
    }

    void sql(const QString &dbName, const QString &statement)
    {
        // Only a shop that is not open gets a fresh connection, closed again after the statement;
        // the open shop's database is left running.
        auto database = dbName == container().activeDbNameProvider() ? container().appDatabaseProvider()
                                                                       : std::shared_ptr<data::AppDatabase>(
                                                                             data::AppDatabase::open(shopFile(dbName), data::shopSchema()));
        await(database->run([statement](data::SqlConnection &c) { c.execute(statement); }));
        if (dbName != container().activeDbNameProvider())
            database->close().waitForFinished();
    }

    app::ShopSwitchOutcome switchTo(app::ShopSwitcher &switcher, const QString &shopId, const QString &pin = kPin)
    {
        return awaitOnLoop(switcher.switchWithPin(shopId, pin));
    }

    // The switcher the container provides, as opposed to the ones tests build with their own
    // hooks.
    app::ShopSwitcher &switcher() { return app::shopSwitcherProvider(container()); }

    QString signedInId() const
    {
        const auto &user = m_signedIn();
        return user ? user->id : QString();
    }

    data::User adminA;
    data::User adminB;

private:
    // Reads the auth controller's current user at call time, so signedInId reflects the latest
    // sign-in or sign-out, and is empty when nobody is signed in.
    std::function<std::optional<data::User>()> m_signedIn = [this] {
        return const_cast<ShopSwitcherTest *>(this)->container().authControllerProvider().state().user;
    };
};

TEST_F(ShopSwitcherTest, TheRightPinMovesToTheShopAndSignsItsAdministratorIn)
{
    const std::shared_ptr<data::AppDatabase> before = container().appDatabaseProvider();

    EXPECT_EQ(switchTo(switcher(), QStringLiteral("b")).result, ShopSwitchResult::switched);

    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
    EXPECT_EQ(accounts().current.activeShopId, QStringLiteral("b"));
    // Leaving shop a closes its database, and shop b's file becomes the container's database.
    EXPECT_TRUE(before->isClosed());
    EXPECT_EQ(container().appDatabaseProvider()->filePath(), shopFile(QStringLiteral("shop_b")));
    // The administrator of the shop entered, not the one of the shop left.
    EXPECT_EQ(signedInId(), adminB.id);
    EXPECT_NE(adminA.id, adminB.id);
}

// Each value prepares one way the switch to shop b must be refused while everything stays as it
// was.
enum class Refusal { wrongPin, targetHasAnotherPin, twoTargetAdminsShareThePin, cashierSignedIn, targetAsleep, unknownShop };

class ShopSwitchRefusalTest : public ShopSwitcherTest, public ::testing::WithParamInterface<Refusal>
{
protected:
    // Prepares the refusal; gives the PIN to type.
    QString arrange()
    {
        // A copy, changed and applied only by the sleeping and unknown-shop cases.
        core::AccountState state = accounts().current;
        switch (GetParam()) {
        case Refusal::wrongPin:
            // Nothing else changes; only the typed code is wrong.
            return QStringLiteral("9999");
        case Refusal::targetHasAnotherPin:
            // Blanks every hash in shop b, so its administrator no longer has the shared PIN.
            sql(QStringLiteral("shop_b"), QStringLiteral("UPDATE users SET pin_hash = ''"));
            break;
        case Refusal::twoTargetAdminsShareThePin:
            // A second administrator of b with the same PIN gives two possible targets, and the
            // switch is refused.
            addUser(QStringLiteral("shop_b"), QStringLiteral("Associé"), kPin, QStringLiteral("admin"));
            break;
        case Refusal::cashierSignedIn:
            // A cashier of shop a is signed in instead of the administrator.
            container().authControllerProvider().setUser(
                addUser(QStringLiteral("shop_a"), QStringLiteral("Caisse"), kPin, QStringLiteral("cashier")));
            break;
        case Refusal::targetAsleep:
            // Index 1 is shop b's entry in the fixture's account state.
            state.shops[1].sleeping = true;
            container().accountControllerProvider().setState(state);
            break;
        case Refusal::unknownShop:
            // Drops shop b's entry, so "b" names no shop.
            state.shops.removeLast();
            container().accountControllerProvider().setState(state);
            break;
        }
        return kPin;
    }

    // Whether the refusal needs shop b's users read.
    bool readsTarget() const
    {
        // Only these two cases need shop b's users; the others must be refused before its file is
        // opened.
        return GetParam() == Refusal::targetHasAnotherPin || GetParam() == Refusal::twoTargetAdminsShareThePin;
    }
};

TEST_P(ShopSwitchRefusalTest, LeavesTheShopAndTheSignedInUserAsTheyWere)
{
    const QString pin = arrange();
    const QString signedIn = signedInId();
    const std::shared_ptr<data::AppDatabase> before = container().appDatabaseProvider();

    EXPECT_EQ(switchTo(switcher(), QStringLiteral("b"), pin).result, ShopSwitchResult::refused);

    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    EXPECT_FALSE(before->isClosed());
    EXPECT_EQ(signedInId(), signedIn);
    // A refusal before the code is checked in shop b leaves its file alone.
    EXPECT_EQ(opened().contains(QStringLiteral("shop_b")), readsTarget());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopSwitchRefusalTest,
                         ::testing::Values(Refusal::wrongPin, Refusal::targetHasAnotherPin,
                                           Refusal::twoTargetAdminsShareThePin, Refusal::cashierSignedIn,
                                           Refusal::targetAsleep, Refusal::unknownShop));

TEST_F(ShopSwitcherTest, ASignOutWhileTheCodeIsCheckedStopsTheSwitch)
{
    QFuture<app::ShopSwitchOutcome> running = switcher().switchWithPin(QStringLiteral("b"), kPin);
    // The switch runs on after this call returns, so the sign-out lands while the code is still
    // being checked.
    container().authControllerProvider().logout();

    EXPECT_EQ(awaitOnLoop(running).result, ShopSwitchResult::refused);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    EXPECT_EQ(signedInId(), QString());
}

TEST_F(ShopSwitcherTest, AFailedLastCheckInTheNewShopSignsOutAndStaysThere)
{
    // Shop b's administrator loses the PIN after its file was read, just before the
    // switch: the last check, made in the new shop, refuses.
    bool changed = false;
    // The hook blanks b's hashes on its first call only and always reports no run, so the switch
    // goes ahead and its last check in shop b fails.
    app::ShopSwitcher switcher(container(), {.syncing = [&] {
                                                 if (!changed) {
                                                     changed = true;
                                                     sql(QStringLiteral("shop_b"),
                                                         QStringLiteral("UPDATE users SET pin_hash = ''"));
                                                 }
                                                 return false;
                                             }});

    EXPECT_EQ(switchTo(switcher, QStringLiteral("b")).result, ShopSwitchResult::refused);
    // The move to shop b is kept; only the sign-in is dropped.
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
    EXPECT_EQ(signedInId(), QString());
}

TEST_F(ShopSwitcherTest, WrongCodesAreSlowedAfterFiveAndTheWaitGrows)
{
    qint64 now = 1000000;
    // The clock moves only when the test advances it, so each wait is measured exactly.
    app::ShopSwitcher slowed(container(), {.steadyMs = [&now] { return now; }});
    const QString wrong = QStringLiteral("0000");
    for (int attempt = 1; attempt <= 5; ++attempt)
        EXPECT_EQ(switchTo(slowed, QStringLiteral("b"), wrong).result, ShopSwitchResult::refused) << attempt;

    // The right code is not even checked during the wait.
    const app::ShopSwitchOutcome blocked = switchTo(slowed, QStringLiteral("b"));
    EXPECT_EQ(blocked.result, ShopSwitchResult::tooManyAttempts);
    // After five wrong codes the wait is 30 seconds.
    EXPECT_EQ(blocked.waitSeconds, 30);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));

    // Once the wait has passed, each further wrong code doubles it: 30 s, then 60 s, then 120 s.
    now += 30000;
    EXPECT_EQ(switchTo(slowed, QStringLiteral("b"), wrong).result, ShopSwitchResult::refused);
    EXPECT_EQ(slowed.secondsBeforeNextAttempt(), 60);
    now += 60000;
    EXPECT_EQ(switchTo(slowed, QStringLiteral("b"), wrong).result, ShopSwitchResult::refused);
    EXPECT_EQ(slowed.secondsBeforeNextAttempt(), 120);

    // A success forgets the wrong codes.
    now += 120000;
    EXPECT_EQ(switchTo(slowed, QStringLiteral("b")).result, ShopSwitchResult::switched);
    // One wrong code after a success is below five, so it brings no wait.
    EXPECT_EQ(switchTo(slowed, QStringLiteral("a"), wrong).result, ShopSwitchResult::refused);
    EXPECT_EQ(slowed.secondsBeforeNextAttempt(), 0);
}

TEST_F(ShopSwitcherTest, ASwitchWaitsForASynchronisationRunBeforeClosingTheDatabase)
{
    bool syncing = true;
    // While the hook returns true, the switch waits instead of closing shop a's database.
    app::ShopSwitcher waiting(container(), {.syncing = [&syncing] { return syncing; }});
    const std::shared_ptr<data::AppDatabase> before = container().appDatabaseProvider();

    QFuture<app::ShopSwitchOutcome> running = waiting.switchWithPin(QStringLiteral("b"), kPin);
    // 400 ms of event-loop time show the switch still waiting, with nothing changed.
    QTest::qWait(400);
    EXPECT_FALSE(running.isFinished());
    EXPECT_FALSE(before->isClosed());
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));

    syncing = false;
    EXPECT_EQ(awaitOnLoop(running).result, ShopSwitchResult::switched);
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
}

TEST_F(ShopSwitcherTest, ASwitchGivesUpOnARunThatLastsTooLong)
{
    // With the run never ending and a 300 ms limit, the switch stops and reports syncInProgress.
    app::ShopSwitcher waiting(container(), {.syncing = [] { return true; }, .syncWaitMs = 300});
    const std::shared_ptr<data::AppDatabase> before = container().appDatabaseProvider();

    EXPECT_EQ(switchTo(waiting, QStringLiteral("b")).result, ShopSwitchResult::syncInProgress);
    EXPECT_FALSE(before->isClosed());
    EXPECT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    // Nothing moved: shop a stays open and its administrator stays signed in.
    EXPECT_EQ(signedInId(), adminA.id);
}

TEST_F(ShopSwitcherTest, ANewAdministratorPinReachesEveryAdministratorOfEveryShop)
{
    const data::User cashierA = addUser(QStringLiteral("shop_a"), QStringLiteral("Caisse"), kPin, QStringLiteral("cashier"));
    const data::User cashierB = addUser(QStringLiteral("shop_b"), QStringLiteral("Caisse"), kPin, QStringLiteral("cashier"));
    // Two extra administrators of b are set aside: gone is soft-deleted and idle is marked
    // inactive, so neither should take the new PIN.
    const data::User gone = addUser(QStringLiteral("shop_b"), QStringLiteral("Ancien"), kPin, QStringLiteral("admin"));
    const data::User idle = addUser(QStringLiteral("shop_b"), QStringLiteral("Repos"), kPin, QStringLiteral("admin"));
    withUsers(QStringLiteral("shop_b"), [&](data::UsersRepository &users) { return await(users.softDelete(gone.id)); });
    sql(QStringLiteral("shop_b"), QStringLiteral("UPDATE users SET active = 0 WHERE id = '%1'").arg(idle.id));
    // Asleep shops get it too.
    core::AccountState state = accounts().current;
    state.shops[1].sleeping = true;
    container().accountControllerProvider().setState(state);

    const QString newPin = QStringLiteral("567890");
    // An empty list means no shop failed to take the PIN.
    EXPECT_EQ(awaitOnLoop(switcher().propagateAdminPin(newPin)), QStringList());

    EXPECT_TRUE(verifies(QStringLiteral("shop_a"), adminA.id, newPin));
    EXPECT_TRUE(verifies(QStringLiteral("shop_b"), adminB.id, newPin));
    // Cashiers, the soft-deleted administrator and the inactive one all keep the old PIN.
    for (const auto &[db, user] : {std::pair{QStringLiteral("shop_a"), cashierA}, std::pair{QStringLiteral("shop_b"), cashierB},
                                   std::pair{QStringLiteral("shop_b"), gone}, std::pair{QStringLiteral("shop_b"), idle}}) {
        EXPECT_TRUE(verifies(db, user.id, kPin)) << user.name.toStdString();
        EXPECT_FALSE(verifies(db, user.id, newPin)) << user.name.toStdString();
    }
    // The other shop's file was opened for the change and closed again.
    EXPECT_EQ(opened().count(QStringLiteral("shop_b")), 1);
}

TEST_F(ShopSwitcherTest, AShopThatCannotTakeTheNewPinIsNamedAndTheOthersStillGetIt)
{
    // Shop b refuses every write to its users; shop c's file is not a database at all.
    {
        // 4096 bytes of 'x' make shop c's file unreadable as a database.
        QFile junk(shopFile(QStringLiteral("shop_c")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
    }
    // The trigger aborts every update on b's users, so the new PIN cannot be written there.
    sql(QStringLiteral("shop_b"), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON users "
                                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    core::AccountState state = accounts().current;
    state.shops.append(core::ShopEntry{QStringLiteral("c"), QStringLiteral("Boutique C"),
                                       QStringLiteral("shop_c"), QStringLiteral("photos/c"), false, false});
    container().accountControllerProvider().setState(state);

    const QString newPin = QStringLiteral("4321");
    // The failing shops come back by their entry names, here B then C, while shop a is still
    // updated.
    EXPECT_EQ(awaitOnLoop(switcher().propagateAdminPin(newPin)),
              (QStringList{QStringLiteral("Boutique B"), QStringLiteral("Boutique C")}));

    EXPECT_TRUE(verifies(QStringLiteral("shop_a"), adminA.id, newPin));
    // The refused write leaves b's administrator on the old PIN.
    EXPECT_TRUE(verifies(QStringLiteral("shop_b"), adminB.id, kPin));
}

// Every way the open shop changes without a PIN-checked switch, and one account change
// that keeps the open shop.
enum class AccountChange { activeShopPutToSleep, activeShopChosen, cloudAccountTaken, activeShopRenamed };

// Applies one account change per parameter through the account controller, without going through
// ShopSwitcher.
class OpenShopChangeTest
    : public ShopSwitcherTest
    , public ::testing::WithParamInterface<AccountChange>
{
protected:
    void change()
    {
        app::AccountController &account = container().accountControllerProvider();
        core::AccountState next = accounts().current;
        // Only the cloudAccountTaken case uses this copy, with b as the active shop.
        next.activeShopId = QStringLiteral("b");
        switch (GetParam()) {
        case AccountChange::activeShopPutToSleep:
            // Putting the active shop to sleep makes b the open shop, as the test then asserts.
            awaitOnLoop(account.setSleeping(QStringLiteral("a"), true));
            break;
        case AccountChange::activeShopChosen:
            awaitOnLoop(account.switchTo(QStringLiteral("b")));
            break;
        case AccountChange::cloudAccountTaken:
            awaitOnLoop(account.replaceForCloudAccount(next));
            break;
        case AccountChange::activeShopRenamed:
            awaitOnLoop(account.rename(QStringLiteral("a"), QStringLiteral("Épicerie Soa")));
            break;
        }
    }
    // Renaming keeps shop a open; the other three changes open shop b.
    bool opensAnotherShop() const { return GetParam() != AccountChange::activeShopRenamed; }
};

TEST_P(OpenShopChangeTest, TheSignedInUserIsAlwaysOneOfTheOpenShops)
{
    change();

    ASSERT_EQ(container().activeDbNameProvider(),
              opensAnotherShop() ? QStringLiteral("shop_b") : QStringLiteral("shop_a"));
    if (!opensAnotherShop()) {
        EXPECT_EQ(signedInId(), adminA.id);
        return;
    }
    // Shop a's administrator is not a user of shop b: nobody is signed in, and the PIN
    // sign-in of shop b shows.
    EXPECT_EQ(signedInId(), QString());
    // adminA's id is not a user of shop b, so signing in with it fails even with the right PIN.
    EXPECT_FALSE(awaitOnLoop(container().authControllerProvider().login(adminA.id, kPin)));
    EXPECT_TRUE(awaitOnLoop(container().authControllerProvider().login(adminB.id, kPin)));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenShopChangeTest,
                         ::testing::Values(AccountChange::activeShopPutToSleep, AccountChange::activeShopChosen,
                                           AccountChange::cloudAccountTaken, AccountChange::activeShopRenamed));

TEST_F(ShopSwitcherTest, AfterTheActiveShopSleptTheSwitchBackWithThePinWorksAndSalesCarryTheOpenShopsUser)
{
    app::AccountController &account = container().accountControllerProvider();
    awaitOnLoop(account.setSleeping(QStringLiteral("a"), true));
    ASSERT_EQ(container().activeShopIdProvider(), QStringLiteral("b"));
    // The administrator signs in where the PIN sign-in asks for it.
    if (!container().authControllerProvider().state().isSignedIn()) {
        ASSERT_TRUE(awaitOnLoop(container().authControllerProvider().login(adminB.id, kPin)));
    }
    // Waking shop a makes it a valid target again; a sleeping target is refused.
    awaitOnLoop(account.setSleeping(QStringLiteral("a"), false));

    // Switching back with the PIN signs in adminA, not adminB.
    EXPECT_EQ(switchTo(switcher(), QStringLiteral("a")).result, ShopSwitchResult::switched);
    ASSERT_EQ(container().activeShopIdProvider(), QStringLiteral("a"));
    EXPECT_EQ(signedInId(), adminA.id);

    // The till records the sale under the signed-in user, who exists in the open shop.
    data::ProductFields fields;
    fields.name = QStringLiteral("Savon");
    fields.purchasePrice = 800;
    fields.salePrice = 1000;
    const data::Product soap = await(container().productsRepositoryProvider()->createProduct(fields, 3));
    const core::Cart cart = core::Cart(core::CartKind::product)
                                .addItem(soap.id, soap.name, soap.salePrice, soap.purchasePrice, 1000, 3000);
    // The sale is recorded under signedInId(), and the lookup among shop a's users shows that this
    // id belongs to the open shop.
    const data::Sale sale = await(container().salesRepositoryProvider()->createSale(cart, signedInId(), std::nullopt));
    const std::optional<data::User> cashier = await(container().usersRepositoryProvider()->getById(sale.cashierId));
    ASSERT_TRUE(cashier.has_value());
    EXPECT_EQ(cashier->id, adminA.id);
}

TEST_F(ShopSwitcherTest, TheSwitchedToAdministratorIsSignedInWithoutASignedOutMoment)
{
    // A moment without a user would send the screens to the PIN sign-in mid-switch.
    QStringList seen;
    // Records the signed-in id at every state change during the switch.
    QObject::connect(&container().authControllerProvider(), &app::AuthController::stateChanged,
                     [&] { seen.append(signedInId()); });

    EXPECT_EQ(switchTo(switcher(), QStringLiteral("b")).result, ShopSwitchResult::switched);

    ASSERT_FALSE(seen.isEmpty());
    // No change passed through an empty user, and the last one is b's administrator.
    EXPECT_FALSE(seen.contains(QString())) << seen.join(u',').toStdString();
    EXPECT_EQ(seen.constLast(), adminB.id);
}

} // namespace
} // namespace korvi::test
