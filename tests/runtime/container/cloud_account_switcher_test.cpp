// Binding the device's account to the signed-in cloud user, on real shop files.

#include "runtime/container/cloud_account_switcher.h"
#include "core/account/cloud_account_resolution.h"
#include "support/container_fixture.h"

#include <QHash>

namespace korvi::test {
namespace {

using core::AccountState;
using core::ShopEntry;

// Fixed user ids in UUID form. The shop entries below reuse them as shop ids once a shop is bound
// to a user.
const QString kUser = QStringLiteral("11111111-1111-4111-8111-111111111111");
const QString kOther = QStringLiteral("22222222-2222-4222-8222-222222222222");
const QString kFormer = QStringLiteral("33333333-3333-4333-8333-333333333333");

class CloudAccountSwitcherTest : public ContainerFixture
{
protected:
    // Each shop database gets an in-memory owner store seeded from m_owners. The lambda captures
    // the shared pointer, so owners recorded after the container is built are still seen by stores
    // created later.
    void configure(app::AppContainer::Options &options) override
    {
        options.dataOwnerStoreFor = [owners = m_owners](const QString &dbName) {
            return std::make_unique<MemoryDataOwnerStore>(
                owners->contains(dbName) ? std::optional<QString>(owners->value(dbName)) : std::nullopt);
        };
    }

    app::CloudAccountSwitcher &switcher() { return container().cloudAccountSwitcherProvider(); }
    const AccountState &state() { return container().accountControllerProvider().state(); }

    // Makes `account` the device's account, as the boot would, and signs a local
    // administrator of its active shop in.
    void start(const AccountState &account)
    {
        // Both the stored account and the controller's state are set, so the switcher finds them
        // in agreement, as after a boot.
        accounts().current = account;
        container().accountControllerProvider().setState(account);
        const data::User patron = await(container().usersRepositoryProvider()->createUser(
            QStringLiteral("Patron"), QStringLiteral("4321"), QStringLiteral("admin")));
        // The admin is signed in so that each test can check whether a switch keeps the local
        // session or ends it.
        container().authControllerProvider().setUser(patron);
    }

    void recordOwner(const QString &dbName, const QString &owner) { m_owners->insert(dbName, owner); }

    bool signedIn() { return container().authControllerProvider().state().isSignedIn(); }

    static AccountState deviceAccount(std::optional<QString> owner, QList<ShopEntry> shops)
    {
        // Callers pass at least one shop, and the first one is made active.
        const QString active = shops.first().id;
        return AccountState{std::move(owner), std::move(shops), active, true};
    }
    static ShopEntry shopA(const QString &id, bool registered)
    {
        return ShopEntry{
            id, QStringLiteral("Boutique A"), QStringLiteral("shop_a"), QStringLiteral("photos"), false, registered};
    }

private:
    // Maps a database name to its recorded owner id. A name that is absent gives a store with no
    // owner.
    std::shared_ptr<QHash<QString, QString>> m_owners = std::make_shared<QHash<QString, QString>>();
};

TEST_F(CloudAccountSwitcherTest, AFirstSignInMakesTheOnlyShopTheUsersAndKeepsTheLocalUser)
{
    start(deviceAccount(std::nullopt, {shopA(QStringLiteral("a"), false)}));
    const qsizetype openedBefore = opened().size();

    // prepare resolves false here because the account is bound in place: the shop's id becomes
    // kUser and it is marked registered. The true results in later tests come with the local user
    // signed out.
    EXPECT_FALSE(awaitOnLoop(switcher().prepare(kUser)));
    const AccountState bound = deviceAccount(kUser, {shopA(kUser, true)});
    EXPECT_EQ(state(), bound);
    EXPECT_EQ(accounts().current, bound);
    // The bound account is also saved as kUser's copy.
    EXPECT_EQ(accounts().copies.value(kUser), bound);
    EXPECT_TRUE(signedIn());
    EXPECT_EQ(opened().size(), openedBefore); // the same database stays open

    // The same user again: nothing to write.
    const int writes = accounts().writes;
    EXPECT_FALSE(awaitOnLoop(switcher().prepare(kUser)));
    // The write counter is unchanged, so an account that is already bound is not rewritten.
    EXPECT_EQ(accounts().writes, writes);
    EXPECT_EQ(state(), bound);
}

TEST_F(CloudAccountSwitcherTest, AnotherUserSetsTheAccountAsideTakesItsOwnCopyAndSignsTheLocalUserOut)
{
    // The device already belongs to kFormer, and kUser has a saved copy on another shop file,
    // shop_b.
    const AccountState former = deviceAccount(kFormer, {shopA(kFormer, true)});
    start(former);
    const AccountState copy = deviceAccount(kUser,
                                            {ShopEntry{kUser, QStringLiteral("Chez moi"), QStringLiteral("shop_b"),
                                                       QStringLiteral("photos/b"), false, true}});
    accounts().copies.insert(kUser, copy);

    // Resolves true: the former account is set aside under kFormer, kUser's copy becomes the
    // state, shop_b is opened, and the local admin is signed out.
    EXPECT_TRUE(awaitOnLoop(switcher().prepare(kUser)));
    EXPECT_EQ(accounts().copies.value(kFormer), former);
    EXPECT_EQ(state(), copy);
    EXPECT_EQ(container().appDatabaseProvider()->filePath(), shopFile(QStringLiteral("shop_b")));
    EXPECT_FALSE(signedIn());
    // The first-run check is asked again, of the empty shop now open.
    EXPECT_TRUE(awaitOnLoop(container().firstRunProvider()->future()));

    // Back to the former owner, who has no copy but the one just set aside.
    EXPECT_TRUE(awaitOnLoop(switcher().prepare(kFormer)));
    // The copy set aside a moment ago is restored unchanged, and kUser's copy is kept.
    EXPECT_EQ(state(), former);
    EXPECT_EQ(accounts().copies.value(kUser), copy);
}

TEST_F(CloudAccountSwitcherTest, ADatabaseOfAnotherShopIsSetAsideUnderItsOwnerWithItsShopName)
{
    start(deviceAccount(kUser, {shopA(kUser, true)}));
    await(container().settingsRepositoryProvider()->initShop(QStringLiteral("  Chez Soa ")));
    // The open shop_a database records kOther as its owner, while the account names kUser.
    recordOwner(QStringLiteral("shop_a"), kOther);

    // The open database belongs to kOther, so it is set aside as kOther's copy, named from the
    // shop settings with the spaces trimmed. kUser gets a fresh account on a database named after
    // the user id.
    EXPECT_TRUE(awaitOnLoop(switcher().prepare(kUser)));
    EXPECT_EQ(accounts().copies.value(kOther),
              deviceAccount(kOther,
                            {ShopEntry{kOther, QStringLiteral("Chez Soa"), QStringLiteral("shop_a"),
                                       QStringLiteral("photos"), false, true}}));
    EXPECT_EQ(state(), core::freshCloudAccount(kUser));
    EXPECT_EQ(container().activeDbNameProvider(), QStringLiteral("pallimora-") + kUser);
    EXPECT_FALSE(signedIn());
}

TEST_F(CloudAccountSwitcherTest, APreparationInFlightIsSharedByItsUserOnly)
{
    start(deviceAccount(std::nullopt, {shopA(QStringLiteral("a"), false)}));
    const int writes = accounts().writes;

    // All three calls are made before any is awaited. The two for kUser share one preparation, and
    // kOther's call waits for that one to end.
    QFuture<bool> first = switcher().prepare(kUser);
    QFuture<bool> again = switcher().prepare(kUser);
    QFuture<bool> other = switcher().prepare(kOther);

    EXPECT_FALSE(awaitOnLoop(first));
    EXPECT_FALSE(awaitOnLoop(again));
    // The other user's call was not answered with the first user's result: it ran once
    // the first had ended, and found the account bound to someone else.
    EXPECT_TRUE(awaitOnLoop(other));
    EXPECT_EQ(state(), core::freshCloudAccount(kOther));
    EXPECT_EQ(accounts().copies.value(kUser), deviceAccount(kUser, {shopA(kUser, true)}));
    // Because the repeated kUser call shares the first one's work, the three calls add only two
    // writes in all.
    EXPECT_EQ(accounts().writes, writes + 2);
}

TEST_F(CloudAccountSwitcherTest, AFailedWriteEndsThePreparationBeforeTheSignOut)
{
    start(deviceAccount(kFormer, {shopA(kFormer, true)}));
    // Every account write now fails with the fake's message. prepare must surface that failure,
    // and the local admin must still be signed in.
    accounts().failWrites = true;
    EXPECT_EQ(failureOf([&] { awaitOnLoop(switcher().prepare(kUser)); }), "disque plein");
    EXPECT_TRUE(signedIn());

    accounts().failWrites = false;
    // A user id containing path characters is refused with some failure, whatever its text, and
    // the local user stays signed in.
    EXPECT_NE(failureOf([&] { awaitOnLoop(switcher().prepare(QStringLiteral("../autre"))); }), "");
    EXPECT_TRUE(signedIn());
    // With writes working again, the same switch to kUser goes through.
    EXPECT_TRUE(awaitOnLoop(switcher().prepare(kUser)));
}

} // namespace
} // namespace korvi::test
