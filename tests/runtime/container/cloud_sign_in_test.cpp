// The container with a configured backend: the cloud sign-in is the real one.

#include "runtime/container/app_container.h"
#include "data/account/backend_client.h"
#include "data/account/cloud_auth_service.h"
#include "data/account/not_signed_in_error.h"
#include "data/local/tables/shop_schema.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/shop_db.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

namespace korvi::test {
namespace {

class ContainerCloudSignInTest : public hosted::HostedBackendTest
{
protected:
    // Every container made by one test shares m_dir. The session file written by one container is
    // read by the next, which is what lets a sign-in survive a restart.
    std::unique_ptr<app::AppContainer> makeContainer(const QString &endpoint) const
    {
        app::AppContainer::Options options;
        // Shop databases are opened as SQLite files in the same temporary folder.
        options.openDatabase = [this](const QString &name) {
            return data::AppDatabase::open(m_dir.filePath(name + QStringLiteral(".sqlite")), data::shopSchema());
        };
        options.backend = data::BackendConfig{endpoint, backend().anonKey()};
        options.cloudSessionFile = m_dir.filePath(QStringLiteral("cloud_session.json"));
        return std::make_unique<app::AppContainer>(std::move(options));
    }
    std::unique_ptr<app::AppContainer> makeContainer() const { return makeContainer(backend().baseUrl().toString()); }

private:
    QTemporaryDir m_dir;
};

TEST_F(ContainerCloudSignInTest, SigningInThroughTheContainerChangesTheCloudIdentityAcrossARestart)
{
    // A fresh random address on each run, so repeated runs against the same hosted backend never
    // reuse an existing account.
    const QString email = QStringLiteral("patron.%1@exemple.test").arg(QUuid::createUuid().toString(QUuid::Id128));
    const hosted::HostedAccount account = backend().createAccount(email, QStringLiteral("mot-de-passe"));
    {
        auto container = makeContainer();
        ASSERT_NE(container->backendClient(), nullptr);
        EXPECT_EQ(container->cloudIdentityProvider(), app::CloudIdentity{});
        QSignalSpy changed(container.get(), &app::AppContainer::cloudIdentityChanged);

        QFuture<void> signedIn = container->cloudAuthServiceProvider().signIn(email, QStringLiteral("mot-de-passe"));
        // The sign-in goes over the network, so it is polled for up to ten seconds before await
        // rethrows any failure.
        ASSERT_TRUE(waitUntil([&] { return signedIn.isFinished(); }, 10'000));
        await(signedIn);
        // The sign-in must emit cloudIdentityChanged exactly once.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(container->cloudIdentityProvider(), (app::CloudIdentity{email, true}));
        EXPECT_EQ(container->cloudAuthServiceProvider().userId(), account.id);
    }

    // A new container on the same folder gets the identity back from the saved session file.
    auto restarted = makeContainer();
    EXPECT_EQ(restarted->cloudIdentityProvider(), (app::CloudIdentity{email, true}));
    QFuture<void> signedOut = restarted->cloudAuthServiceProvider().signOut();
    // The identity clears as soon as signOut is called, before its future finishes.
    EXPECT_EQ(restarted->cloudIdentityProvider(), app::CloudIdentity{});
    ASSERT_TRUE(waitUntil([&] { return signedOut.isFinished(); }, 10'000));
    await(signedOut);
    // A third container finds no session, so the sign-out was persisted as well.
    EXPECT_EQ(makeContainer()->cloudIdentityProvider(), app::CloudIdentity{});
}

TEST_F(ContainerCloudSignInTest, AnEndpointWithoutHttpsGivesNoBackend)
{
    // An http endpoint is turned down, so there is no client and sign-in fails as not signed in.
    auto container = makeContainer(QStringLiteral("http://backend.example"));
    EXPECT_EQ(container->backendClient(), nullptr);
    EXPECT_EQ(failureOf<data::NotSignedInError>(
                  container->cloudAuthServiceProvider().signIn(QStringLiteral("a@b.mg"), QStringLiteral("mot-de-passe"))),
              "not signed in");
}

} // namespace
} // namespace korvi::test
