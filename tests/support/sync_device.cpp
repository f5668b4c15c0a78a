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
    if (future.isFinished())
        return true;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    loop.exec();
    return future.isFinished();
}

SyncDevice::SyncDevice(const hosted::HostedBackend &backend, const hosted::HostedAccount &account)
    : m_shopId(account.id)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_db = data::AppDatabase::open(m_dir.filePath(QStringLiteral("shop.sqlite")), data::shopSchema());
    const data::BackendConfig config{backend.baseUrl().toString(), backend.anonKey(), QStringLiteral("tel.korvi.test")};
    m_client = std::make_unique<data::BackendClient>(config, m_dir.filePath(QStringLiteral("session.json")));
    QFuture<void> signedIn = m_client->signInWithPassword(account.email, account.password);
    if (!finishWithin(signedIn, 20000))
        throw std::runtime_error("the sign-in did not end");
    signedIn.waitForFinished();
    m_remote = std::make_unique<data::BackendSyncRemote>(*m_client);
    m_service = std::make_unique<data::SyncService>(
        *m_db, *m_remote, std::make_unique<MemoryOwnerStore>(std::make_shared<std::optional<QString>>()));
}

SyncDevice::~SyncDevice()
{
    m_service.reset();
    if (m_db)
        m_db->close().waitForFinished();
}

std::string SyncDevice::sync(int timeoutMs)
{
    QFuture<void> done = m_service->syncNow(m_shopId);
    if (!finishWithin(done, timeoutMs))
        return "the synchronisation did not end";
    try {
        done.waitForFinished();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

} // namespace korvi::test
