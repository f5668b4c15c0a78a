/*
 * Drives one synchronising device for tests. The constructor opens a shop database, a backend
 * client, a sync remote and a sync service in a temporary folder, then blocks until the sign-in
 * ends. open builds these four and close drops them in reverse order, so restart acts like a
 * killed program coming back on the same files. sync waits on syncNow through finishWithin and
 * turns a failure into text.
 */
#include "support/sync_device.h"

#include "data/account/backend_client.h"
#include "data/local/tables/shop_schema.h"
#include "data/sync/backend_sync_remote.h"
#include "data/sync/sync_service.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <stdexcept>

namespace korvi::test {

bool finishWithin(const QFuture<void> &future, int timeoutMs)
{
    // A future that has already finished answers at once, without spinning the loop.
    if (future.isFinished())
        return true;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    // The timer is bound to the loop, so after an early finish its late timeout goes away with the
    // loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    loop.exec();
    return future.isFinished();
}

SyncDevice::SyncDevice(const hosted::HostedBackend &backend, const hosted::HostedAccount &account)
    : SyncDevice(backend, account, Options{})
{
}

SyncDevice::SyncDevice(const hosted::HostedBackend &backend, const hosted::HostedAccount &account, Options options)
    : m_backend(backend)
    , m_options(std::move(options))
    , m_shopId(account.id)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    open();
    QFuture<void> signedIn = m_client->signInWithPassword(account.email, account.password);
    if (!finishWithin(signedIn, 20000))
        throw std::runtime_error("the sign-in did not end");
    // This wait returns at once and rethrows a failed sign-in out of the constructor.
    signedIn.waitForFinished();
}

SyncDevice::~SyncDevice()
{
    close();
}

void SyncDevice::open()
{
    m_db = data::AppDatabase::open(m_dir.filePath(QStringLiteral("shop.sqlite")), data::shopSchema());
    const data::BackendConfig config{m_backend.baseUrl().toString(), m_backend.anonKey(), QStringLiteral("tel.korvi.test")};
    m_client = std::make_unique<data::BackendClient>(config, m_dir.filePath(QStringLiteral("session.json")));
    m_client->setRequestTimeout(m_options.requestTimeoutMs);
    m_remote = std::make_unique<data::BackendSyncRemote>(*m_client, m_options.clock);
    // The owner store writes into m_owner, which close leaves alone, so an owner recorded before a
    // restart is still there after it.
    m_service = std::make_unique<data::SyncService>(*m_db, *m_remote, std::make_unique<MemoryOwnerStore>(m_owner));
    m_service->setSkipLog([](const QString &) {});
}

void SyncDevice::close()
{
    // Each part is dropped before the part it was built on: the service before the remote, the
    // remote before the client, and the client before the database.
    m_service.reset();
    m_remote.reset();
    m_client.reset();
    if (m_db)
        m_db->close().waitForFinished();
    m_db.reset();
}

void SyncDevice::restart()
{
    close();
    open();
}

QFuture<void> SyncDevice::startSync()
{
    return m_service->syncNow(core::ShopId(m_shopId));
}

std::string SyncDevice::sync(int timeoutMs)
{
    QFuture<void> done = startSync();
    if (!finishWithin(done, timeoutMs))
        return "the synchronisation did not end";
    try {
        // The wait rethrows the run's failure, and its message becomes the result.
        done.waitForFinished();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

} // namespace korvi::test
