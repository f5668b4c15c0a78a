#include "data/local/app_database.h"

#include "data/local/open_shop_database.h"

#include <stdexcept>

namespace korvi::data {

std::unique_ptr<AppDatabase> AppDatabase::forShop(const QString &name)
{
    return std::make_unique<AppDatabase>(openShopDatabase(name));
}

std::unique_ptr<AppDatabase> AppDatabase::open(const QString &filePath, SchemaDefinition schema, int busyTimeoutMs)
{
    return std::make_unique<AppDatabase>(std::make_unique<DatabaseWorker>(filePath, std::move(schema), busyTimeoutMs));
}

void detail::refuseOpenTransaction(SqlConnection &connection)
{
    if (!connection.inTransaction())
        return;
    connection.executeScript(QStringLiteral("ROLLBACK;"));
    throw std::logic_error("A database job left a transaction open: it was rolled back. Open transactions "
                           "with a TransactionGuard, which commits or rolls back before the job ends.");
}

AppDatabase::AppDatabase(std::unique_ptr<DatabaseWorker> worker, QObject *parent)
    : QObject(parent)
    , m_worker(std::move(worker))
{
    // The worker outlives no AppDatabase (the destructor waits for it), so it may post here.
    m_worker->setTablesWrittenHandler([this](const ChangeSet &changes, quint64 noticeNumber) {
        QMetaObject::invokeMethod(
            this, [this, changes, noticeNumber] { onTablesWritten(changes, noticeNumber); }, Qt::QueuedConnection);
    });
    m_worker->setShopFileHandler([this](const ShopFileIncident &incident) {
        QMetaObject::invokeMethod(
            this, [this, incident] { emit shopFileIncident(incident); }, Qt::QueuedConnection);
    });
}

AppDatabase::~AppDatabase()
{
    close();
    m_worker.reset(); // waits for the jobs already received
}

QFuture<void> AppDatabase::customStatement(const QString &sql, const QVariantList &params)
{
    return run([sql, params](SqlConnection &connection) {
        connection.execute(sql, params);
        connection.takeWrittenTables();
    });
}

void AppDatabase::notifyTablesChanged(const QSet<QString> &tables)
{
    if (tables.isEmpty())
        return;
    // A job of its own, so that the notice comes after the writes already queued.
    post(DatabaseJob{[tables](SqlConnection &connection, quint64) {
                         connection.announceWrittenTables(tables);
                     },
                     [](std::exception_ptr) {}});
}

QFuture<void> AppDatabase::close()
{
    if (m_closed)
        return m_closing;
    m_closed = true;
    m_closing = m_worker->close();
    const auto watched = std::move(m_watched);
    m_watched.clear();
    for (const auto &entry : watched) {
        if (auto query = entry.lock())
            query->onDatabaseClosed();
    }
    return m_closing;
}

void AppDatabase::onTablesWritten(const ChangeSet &changes, quint64 noticeNumber)
{
    if (m_closed) // a job received before close() may commit after it
        return;
    emit tablesChanged(changes.tables);
    // A copy: a listener may start a new live query while the others are told.
    const auto watched = m_watched;
    for (const auto &entry : watched) {
        if (auto query = entry.lock())
            query->onChanged(changes, noticeNumber);
    }
    std::erase_if(m_watched, [](const auto &entry) { return entry.expired(); });
}

void AppDatabase::keepWatched(std::weak_ptr<detail::WatchedQuery> query)
{
    std::erase_if(m_watched, [](const auto &entry) { return entry.expired(); });
    m_watched.push_back(std::move(query));
}

} // namespace korvi::data
