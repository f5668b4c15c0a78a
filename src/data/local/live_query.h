#pragma once

#include "data/local/database_closed_error.h"
#include "core/live/live_source.h"
#include "data/local/database_worker.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/watched_query.h"

#include <QPointer>
#include <algorithm>
#include <concepts>
#include <memory>

namespace korvi::data {

class AppDatabase;
class SqlConnection;

// A query of the database together with the tables it reads (AppDatabase::watch).
// It runs on the worker at once, then again after every committed job that wrote one
// of its tables; notices that arrive while a run is under way, or that an earlier run
// already saw, cause at most one more run, so a burst of writes gives one or two new
// values, not one per write. Its runs are refreshes: they wait while jobs are queued.
// A new result equal to the value it holds emits nothing. A failing run gives an error
// value; the next write runs it again. Closing the database ends it; nothing is emitted
// after that, nor after cancel(). It is released, with any result still on its way,
// when its last holder drops it.
template<class T>
class LiveQuery final : public core::LiveSource<T>, public detail::WatchedQuery
{
public:
    using Query = std::function<T(SqlConnection &)>;

    // The tables it watches, in lower case.
    const QSet<QString> &tables() const { return m_tables; }

private:
    friend class AppDatabase;

    LiveQuery(DatabaseWorker *worker, QObject *database, const QSet<QString> &tables, Query query)
        : m_worker(worker)
        , m_database(database)
        , m_query(std::make_shared<const Query>(std::move(query)))
    {
        for (const QString &table : tables)
            m_tables.insert(table.toLower());
    }

    void start(std::weak_ptr<LiveQuery> self)
    {
        m_self = std::move(self);
        runQuery();
    }

    // A query made on a database that is already closed.
    void startClosed()
    {
        this->publishError(std::make_exception_ptr(DatabaseClosedError()));
        this->finish();
    }

    void runQuery()
    {
        m_running = true;
        // The database object outlives its worker, so the worker may post to it.
        QObject *database = m_database.data();
        std::weak_ptr<LiveQuery> self = m_self;
        auto deliverLater = [database, self](core::AsyncValue<T> result, quint64 seen) {
            QMetaObject::invokeMethod(
                database,
                [self, result, seen]() {
                    if (auto query = self.lock())
                        query->deliver(result, seen);
                },
                Qt::QueuedConnection);
        };
        m_worker->post(DatabaseJob{
            [query = m_query, deliverLater](SqlConnection &connection, quint64 seen) {
                core::AsyncValue<T> result;
                try {
                    result = core::AsyncValue<T>::fromValue((*query)(connection));
                } catch (...) {
                    result = core::AsyncValue<T>::fromError(std::current_exception());
                }
                // Stopped for a job that was waiting: whatever came out is not the answer.
                if (connection.preempted())
                    throw RefreshPreempted();
                deliverLater(std::move(result), seen);
            },
            [deliverLater](std::exception_ptr error) {
                deliverLater(core::AsyncValue<T>::fromError(std::move(error)), 0);
            },
            DatabaseJob::Kind::Refresh});
    }

    bool sameAsHeld(const core::AsyncValue<T> &result) const
    {
        if constexpr (std::equality_comparable<T>) {
            const core::AsyncValue<T> &held = this->value();
            return result.hasValue() && held.hasValue() && result.value() == held.value();
        } else {
            return false;
        }
    }

    void deliver(const core::AsyncValue<T> &result, quint64 seen)
    {
        m_running = false;
        if (!this->isActive())
            return;
        m_seen = std::max(m_seen, seen);
        if (!sameAsHeld(result))
            this->publish(result);
        if (this->isActive() && m_wanted > m_seen)
            runQuery();
    }

    void onTablesWritten(const QSet<QString> &tables, quint64 noticeNumber) override
    {
        if (!this->isActive() || noticeNumber <= m_seen || !tables.intersects(m_tables))
            return;
        m_wanted = std::max(m_wanted, noticeNumber);
        if (!m_running)
            runQuery();
    }

    void onDatabaseClosed() override { this->finish(); }

    DatabaseWorker *m_worker;
    QPointer<QObject> m_database;
    std::shared_ptr<const Query> m_query;
    QSet<QString> m_tables;
    std::weak_ptr<LiveQuery> m_self;
    bool m_running = false;
    quint64 m_seen = 0;   // notices reflected in the latest result
    quint64 m_wanted = 0; // latest notice about one of its tables
};

} // namespace korvi::data
