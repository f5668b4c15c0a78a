/*
 * Checks which cloud services the container hands out, and how they behave in three situations: no
 * backend, a configured backend without a session, and a changing photo folder. With no backend,
 * each remote call must return an already finished future carrying NotSignedInError. In the same
 * setup, sign-out, the identity and sync still give a usable, empty answer. A configured backend
 * gets a client, but its shop and column-mapping calls still fail at once for lack of a session.
 * BackendConfig's requirement of both an endpoint and a key is tested on its own.
 */
#include "data/account/backend_client.h"
#include "data/account/cloud_auth_service.h"
#include "data/account/not_signed_in_error.h"
#include "data/ai/ai_gateway.h"
#include "data/photo/photo_paths.h"
#include "data/photo/photo_sync_service.h"
#include "data/shops/backend_shops_remote.h"
#include "data/shops/shops_exception.h"
#include "data/shops/shops_remote.h"
#include "data/sync/photo_remote.h"
#include "data/sync/sync_controller.h"
#include "data/sync/sync_remote.h"
#include "data/sync/sync_service.h"
#include "support/container_fixture.h"

namespace korvi::test {
namespace {

using CloudEntriesTest = ContainerFixture;

// An arbitrary shop id in UUID form, passed wherever a call needs one.
const QString kSomeShop = QStringLiteral("8a0d5a8e-3a55-4f55-9d1e-0d6c1e0b7a11");

// Finished at once, with NotSignedInError.
template<class T>
void expectNotSignedIn(const QFuture<T> &future, const char *what)
{
    // The failure must be ready without running the event loop.
    EXPECT_TRUE(future.isFinished()) << what;
    EXPECT_EQ(failureOf<data::NotSignedInError>(future), "not signed in") << what;
}

TEST_F(CloudEntriesTest, WithoutBackendEveryCloudServiceAnswersNotSignedInAtOnce)
{
    app::AppContainer &c = container();
    // The fixture sets no backend, so the container has no client.
    EXPECT_EQ(c.backendClient(), nullptr);

    expectNotSignedIn(c.syncRemoteProvider().fetchSince(QStringLiteral("users"), core::ShopId(kSomeShop)), "fetchSince");
    expectNotSignedIn(c.syncRemoteProvider().upsert(QStringLiteral("users"), {}), "upsert");
    expectNotSignedIn(c.syncRemoteProvider().upsertSales({}, core::ShopId(kSomeShop)), "upsertSales");
    expectNotSignedIn(c.shopsRemoteProvider().listShops(), "listShops");
    expectNotSignedIn(c.shopsRemoteProvider().createShop(QStringLiteral("a"), QStringLiteral("A")), "createShop");
    expectNotSignedIn(c.photoRemoteProvider().upload(QStringLiteral("a"), QStringLiteral("p.jpg"), "x"), "upload");
    expectNotSignedIn(c.photoRemoteProvider().download(QStringLiteral("a"), QStringLiteral("p.jpg")), "download");
    expectNotSignedIn(c.aiGatewayProvider().mapColumns({}), "mapColumns");
    expectNotSignedIn(c.cloudAuthServiceProvider().signIn(QStringLiteral("a@b.mg"), QStringLiteral("pw")), "signIn");
    expectNotSignedIn(c.cloudAuthServiceProvider().signUp(QStringLiteral("a@b.mg"), QStringLiteral("pw")), "signUp");

    // Signing out with no session still finishes at once, and the identity stays empty.
    EXPECT_TRUE(c.cloudAuthServiceProvider().signOut().isFinished());
    EXPECT_EQ(c.cloudIdentityProvider(), app::CloudIdentity{});
    // The auth state holds a value from the start instead of staying unknown.
    EXPECT_TRUE(c.cloudAuthStateProvider()->value().hasValue());
    // A sync request completes immediately and leaves the controller not syncing.
    EXPECT_TRUE(c.syncControllerProvider().syncNow().isFinished());
    EXPECT_FALSE(c.syncControllerProvider().state().isSyncing());
}

TEST_F(CloudEntriesTest, ASyncServiceWorksOnTheDatabaseItIsGivenOverTheContainersRemote)
{
    app::AppContainer &c = container();
    const auto database = c.appDatabaseProvider();
    // The service is built on the database and name passed in, not on whichever shop the container
    // has active.
    const auto service = c.syncServiceForProvider(*database, QStringLiteral("shop_a"));
    const QFuture<void> done = service->syncNow(core::ShopId(kSomeShop));
    // Unlike the remote calls above, syncNow finishes only after some work, so it is polled for up
    // to ten seconds.
    ASSERT_TRUE(waitUntil([&done] { return done.isFinished(); }, 10000));
    // Without a backend every table fails to pull, and the failures come together.
    const std::string failure = failureOf(done);
    // rfind at position 0 checks that the message starts with this prefix: the pull failures for
    // users and then settings, joined by " | ".
    EXPECT_EQ(failure.rfind("SyncException(pull users: not signed in | pull settings: not signed in", 0), 0u) << failure;
}

TEST_F(CloudEntriesTest, ThePhotoServiceIsTheActiveShopsOnceAPhotoFolderIsKnown)
{
    app::AppContainer &c = container();
    QTemporaryDir base;
    // An empty base path means no photo folder is known, so no photo service is given.
    data::PhotoPaths::useShopIn(QString(), QStringLiteral("photos"));
    EXPECT_EQ(c.photoSyncServiceProvider(), nullptr);

    data::PhotoPaths::useShopIn(base.path(), QStringLiteral("photos"));
    const std::shared_ptr<data::PhotoSyncService> onA = c.photoSyncServiceProvider();
    ASSERT_NE(onA, nullptr);
    // Asking again for the same shop returns the same instance.
    EXPECT_EQ(c.photoSyncServiceProvider(), onA);

    activate(QStringLiteral("b"));
    const std::shared_ptr<data::PhotoSyncService> onB = c.photoSyncServiceProvider();
    ASSERT_NE(onB, nullptr);
    // After the switch to shop b, a different service is returned.
    EXPECT_NE(onB, onA);
}

class ConfiguredCloudTest : public ContainerFixture
{
protected:
    void configure(app::AppContainer::Options &options) override
    {
        // An https endpoint plus a key, so the container builds a client.
        options.backend = data::BackendConfig{QStringLiteral("https://backend.example"), QStringLiteral("public-key")};
    }
};

TEST_F(ConfiguredCloudTest, AConfiguredBackendHasAClientWhoseServicesSendNothingWithoutASession)
{
    ASSERT_NE(container().backendClient(), nullptr);
    EXPECT_EQ(container().backendClient()->config().endpoint, QStringLiteral("https://backend.example"));
    // The shop registry and the column mapping go through the client, which has no
    // session: nothing is sent.
    EXPECT_NE(dynamic_cast<data::BackendShopsRemote *>(&container().shopsRemoteProvider()), nullptr);
    const QFuture<QList<data::RemoteShop>> listed = container().shopsRemoteProvider().listShops();
    EXPECT_TRUE(listed.isFinished());
    // The shops remote reports the missing session with its own ShopsException, while the AI
    // gateway keeps NotSignedInError.
    EXPECT_EQ(failureOf<data::ShopsException>(listed), "ShopsException: not signed in");
    expectNotSignedIn(container().aiGatewayProvider().mapColumns({}), "mapColumns");
}

TEST(BackendConfigTest, BothEndpointAndKeyAreNeeded)
{
    EXPECT_FALSE(data::BackendConfig{}.isConfigured());
    // A key made only of a space counts as missing.
    EXPECT_FALSE((data::BackendConfig{QStringLiteral("https://x"), QStringLiteral(" ")}.isConfigured()));
    EXPECT_FALSE((data::BackendConfig{QString(), QStringLiteral("key")}.isConfigured()));
    EXPECT_TRUE((data::BackendConfig{QStringLiteral("https://x"), QStringLiteral("key")}.isConfigured()));
}

} // namespace
} // namespace korvi::test
