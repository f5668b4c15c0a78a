// The shops of a cloud account, from the container down to the stand-in of the hosted
// backend: a shop added on one device is registered and listed, and another account
// never sees it.

#include "runtime/container/cloud_account_switcher.h"
#include "core/security/pin_hasher.h"
#include "data/account/cloud_auth_service.h"
#include "data/local/tables/shop_schema.h"
#include "support/container_fixture.h"
#include "support/hosted/hosted_backend_test.h"

#include <QTemporaryDir>
#include <QUuid>

namespace korvi::test {
namespace {

using core::AccountState;
using core::ShopEntry;

class ShopsCloudTest : public hosted::HostedBackendTest
{
protected:
    // One device's account store, folder and container; the container is declared last so it is
    // destroyed first, before the temporary folder holding its files is removed.
    struct Device
    {
        // Handed to the container as its account store and kept here, so the test can compare what
        // was stored with the controller's state.
        std::shared_ptr<MemoryAccountStore> accounts = std::make_shared<MemoryAccountStore>();
        std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
        std::unique_ptr<app::AppContainer> container;

        // Only valid once signedInDevice has built the container.
        app::AccountController &controller() { return container->accountControllerProvider(); }
    };

    // A device signed in to the cloud as `account`, with one local shop not yet bound,
    // then bound to the account as a synchronisation run would.
    Device signedInDevice(const hosted::HostedAccount &account)
    {
        Device device;
        app::AppContainer::Options options;
        // Captures the folder path by value rather than the Device, which is returned and moved; a
        // shop file name such as "pallimora" opens as <folder>/pallimora.sqlite.
        options.openDatabase = [dir = device.dir->path()](const QString &name) {
            return data::AppDatabase::open(dir + QStringLiteral("/") + name + QStringLiteral(".sqlite"),
                                           data::shopSchema());
        };
        options.backend = data::BackendConfig{backend().baseUrl().toString(), backend().anonKey()};
        options.cloudSessionFile = device.dir->filePath(QStringLiteral("cloud_session.json"));
        options.accountStore = device.accounts;
        // Each call returns a fresh, empty owner store, so no data owner is remembered from one
        // opening of a file to the next.
        options.dataOwnerStoreFor = [](const QString &) { return std::make_unique<MemoryDataOwnerStore>(); };
        device.container = std::make_unique<app::AppContainer>(std::move(options));

        // A random local id; after prepare() the test expects this entry to appear under the
        // account's id instead.
        const QString localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // One unregistered shop, "Épicerie" on file "pallimora" with photos in "photos", which is
        // also the active shop and has no owner account yet.
        device.controller().setState(
            AccountState{std::nullopt,
                         {ShopEntry{localId, QStringLiteral("Épicerie"), QStringLiteral("pallimora"),
                                    QStringLiteral("photos"), false, false}},
                         localId,
                         true});
        awaitOnLoop(device.container->cloudAuthServiceProvider().signIn(account.email, account.password), 10'000);
        // The switcher must return a false or empty result for the account.
        EXPECT_FALSE(awaitOnLoop(device.container->cloudAccountSwitcherProvider().prepare(account.id), 10'000));
        return device;
    }
};

TEST_F(ShopsCloudTest, ANewShopIsRegisteredListedAndSeenByItsAccountOnly)
{
    const hosted::HostedAccount owner = backend().createAccount();
    const hosted::HostedAccount other = backend().createAccount();
    Device mine = signedInDevice(owner);
    // Binding to the account makes the owner account's id the owner of the state.
    ASSERT_EQ(mine.controller().state().ownerAccountId, owner.id);

    const QString shopId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    awaitOnLoop(mine.controller().createShop(QStringLiteral("Patron"), core::PinHasher::hash(QStringLiteral("4321")),
                                             shopId, QStringLiteral("Dépôt"), std::nullopt));
    // A created shop stays unregistered until a registry synchronisation.
    EXPECT_FALSE(mine.controller().state().shops.last().registered);

    awaitOnLoop(mine.controller().syncRegistry(), 10'000);
    const QList<ShopEntry> shops = mine.controller().state().shops;
    // After the run both shops are registered, the new one listed first, its file and photo folder
    // suffixed with its id, for example "pallimora-" + shopId, while the bound shop keeps
    // "pallimora" and "photos" under the account's id.
    EXPECT_EQ(shops,
              (QList<ShopEntry>{{shopId, QStringLiteral("Dépôt"), QStringLiteral("pallimora-") + shopId,
                                 QStringLiteral("photos/") + shopId, false, true},
                                {owner.id, QStringLiteral("Épicerie"), QStringLiteral("pallimora"),
                                 QStringLiteral("photos"), false, true}}));
    // The state after the run is also what the account store holds.
    EXPECT_EQ(mine.accounts->current, mine.controller().state());

    // The new shop opens with its prepared administrator.
    awaitOnLoop(mine.controller().switchTo(shopId));
    // Only the end of the path is checked, because the folder is temporary.
    EXPECT_TRUE(mine.container->appDatabaseProvider()->filePath().endsWith(QStringLiteral("pallimora-") + shopId
                                                                           + QStringLiteral(".sqlite")));
    EXPECT_TRUE(await(mine.container->usersRepositoryProvider()->hasAnyUser()));

    // Another account's reconciliation brings nothing of it.
    Device theirs = signedInDevice(other);
    // The other account's state after its own binding, compared whole after its registry run.
    const AccountState before = theirs.controller().state();
    awaitOnLoop(theirs.controller().syncRegistry(), 10'000);
    EXPECT_EQ(theirs.controller().state(), before);
}

} // namespace
} // namespace korvi::test
