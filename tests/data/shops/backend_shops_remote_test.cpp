// The shop registry over the backend client, against the stand-in of the hosted backend.

#include "data/account/backend_client.h"
#include "data/shops/backend_shops_remote.h"
#include "data/shops/shops_exception.h"
#include "support/hosted/hosted_backend_test.h"
#include "support/hosted/pg_connection.h"
#include "support/shop_db.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QUuid>

namespace korvi::test {
namespace {

using data::RemoteShop;
using data::ShopsException;

// Waits until `future` finishes, within the limit of 10'000 given to waitUntil, and throws
// std::runtime_error if it does not. It returns the same future so the caller can go on with
// result() or waitForFinished(), which rethrow any exception the future holds.
template<class T>
QFuture<T> settled(QFuture<T> future)
{
    if (!waitUntil([&future] { return future.isFinished(); }, 10'000))
        throw std::runtime_error("the backend did not answer in time");
    return future;
}

// The registry's error that `future` ends with; fails the test for anything else.
template<class T>
std::optional<ShopsException> errorOf(QFuture<T> future)
{
    // waitForFinished rethrows the future's exception. A ShopsException comes back as a copy. Any
    // other std::exception, including the timeout thrown by settled, is recorded as a non-fatal
    // failure and gives nullopt. A future that ends without error also gives nullopt, which the
    // callers' ASSERT_TRUE then rejects.
    try {
        settled(future).waitForFinished();
    } catch (const ShopsException &error) {
        return error;
    } catch (const std::exception &other) {
        ADD_FAILURE() << "not the registry's error: " << other.what();
    }
    return std::nullopt;
}

// A new random UUID on each call, written without braces, so shop ids made in one test never
// repeat those of another.
QString newShopId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

class BackendShopsRemoteTest : public hosted::HostedBackendTest
{
protected:
    // A device of the program signed in as `account`.
    struct Device
    {
        // The registry below is built over `*client`. Members are destroyed in reverse order, so
        // `shops` goes before the client it uses.
        std::unique_ptr<data::BackendClient> client;
        std::unique_ptr<data::BackendShopsRemote> shops;
    };

    // An empty `endpoint` means the backend's own base URL. A given one can point the device at a
    // closed port. A null `account` gives a device that never signs in. Sign-in is waited for
    // before the registry is built.
    Device deviceFor(const hosted::HostedAccount *account, const QString &endpoint = {})
    {
        Device device;
        const data::BackendConfig config{endpoint.isEmpty() ? backend().baseUrl().toString() : endpoint,
                                         backend().anonKey(), QStringLiteral("tel.korvi.test")};
        // Each client keeps its own JSON file, named by a fresh UUID, so two devices in one test
        // do not share a session.
        device.client = std::make_unique<data::BackendClient>(
            config, m_dir.filePath(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".json")));
        if (account)
            settled(device.client->signInWithPassword(account->email, account->password)).waitForFinished();
        device.shops = std::make_unique<data::BackendShopsRemote>(*device.client);
        return device;
    }

private:
    // Holds every client's file. It is removed with the fixture, after the test body's devices are
    // gone.
    QTemporaryDir m_dir;
};

// The two names are sorted because the listing's order is not relied on. "Dépôt Analakely" sorts
// before "Kiosque" since 'D' < 'K'.
TEST_F(BackendShopsRemoteTest, ARegisteredShopIsListedForItsAccountOnly)
{
    const hosted::HostedAccount owner = backend().createAccount();
    const hosted::HostedAccount other = backend().createAccount();
    Device mine = deviceFor(&owner);
    Device theirs = deviceFor(&other);
    const QString first = newShopId();
    const QString second = newShopId();

    EXPECT_EQ(settled(mine.shops->createShop(first, QStringLiteral("Dépôt Analakely"))).result(),
              (RemoteShop{first, QStringLiteral("Dépôt Analakely"), false}));
    settled(mine.shops->createShop(second, QStringLiteral("Kiosque"))).waitForFinished();

    QList<RemoteShop> listed = settled(mine.shops->listShops()).result();
    std::sort(listed.begin(), listed.end(), [](const RemoteShop &a, const RemoteShop &b) { return a.name < b.name; });
    EXPECT_EQ(listed,
              (QList<RemoteShop>{{first, QStringLiteral("Dépôt Analakely"), false},
                                 {second, QStringLiteral("Kiosque"), false}}));

    // Another account sees none of them and cannot take one over.
    EXPECT_TRUE(settled(theirs.shops->listShops()).result().isEmpty());
    // Reusing the owner's id from the other account must fail as a refusal, and must leave the
    // owner's two shops in place.
    const std::optional<ShopsException> taken = errorOf(theirs.shops->createShop(first, QStringLiteral("À moi")));
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->refused());
    EXPECT_TRUE(QString::fromUtf8(taken->what()).startsWith(QStringLiteral("ShopsException: ")));
    EXPECT_EQ(settled(mine.shops->listShops()).result().size(), 2);
}

TEST_F(BackendShopsRemoteTest, RowsWithoutNameReadAsEmptyAndTheSleepingFlagIsKept)
{
    const hosted::HostedAccount owner = backend().createAccount();
    Device mine = deviceFor(&owner);
    const QString asleep = newShopId();
    const QString nameless = newShopId();
    hosted::PgConnection connection(backend().connectionString());
    // The rows go straight into the table. $1 and $2 are the shop ids, and $3 is the owner, cast
    // to uuid. One row is asleep and one has a null name.
    connection.exec(QStringLiteral("insert into public.shops (\"id\", \"name\", \"sleeping\", \"ownerId\") values "
                                   "($1, 'Fermée', true, $3::uuid), ($2, null, false, $3::uuid)"),
                    {asleep.toUtf8(), nameless.toUtf8(), owner.id.toUtf8()});

    QList<RemoteShop> listed = settled(mine.shops->listShops()).result();
    // A descending sort puts "Fermée" before the empty string, so the nameless row comes second.
    // Its null name is expected to read as an empty QString.
    std::sort(listed.begin(), listed.end(), [](const RemoteShop &a, const RemoteShop &b) { return a.name > b.name; });
    EXPECT_EQ(listed, (QList<RemoteShop>{{asleep, QStringLiteral("Fermée"), true}, {nameless, QString(), false}}));
}

// Three kinds of failure. A blank id is rejected by the backend with a 400 and a message, which
// counts as a refusal. A signed-out device and an unreachable server both fail without being a
// refusal.
TEST_F(BackendShopsRemoteTest, TellsARefusalFromAFailureToBeHeard)
{
    const hosted::HostedAccount owner = backend().createAccount();
    Device mine = deviceFor(&owner);
    const std::optional<ShopsException> blank
        = errorOf(mine.shops->createShop(QStringLiteral(" "), QStringLiteral("X")));
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->refused());
    EXPECT_EQ(blank->message(), QStringLiteral("backend error 400 (22023): a shop needs an id"));

    Device signedOut = deviceFor(nullptr);
    const std::optional<ShopsException> noSession
        = errorOf(signedOut.shops->createShop(newShopId(), QStringLiteral("X")));
    ASSERT_TRUE(noSession);
    EXPECT_FALSE(noSession->refused());

    // Binding a free local port and closing it at once leaves an address where nothing listens, so
    // every request to it fails to connect.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    server.close();
    Device offline = deviceFor(nullptr, closed);
    for (const std::optional<ShopsException> &failure :
         {errorOf(offline.shops->listShops()), errorOf(offline.shops->createShop(newShopId(), QStringLiteral("X")))}) {
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->refused()) << failure->what();
    }
}

} // namespace
} // namespace korvi::test
