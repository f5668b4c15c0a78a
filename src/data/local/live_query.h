#pragma once

#include "data/local/database_closed_error.h"
#include "core/live/live_source.h"
#include "data/local/database_worker.h"
#include "data/local/live_dependencies.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/watched_query.h"

#include <QPointer>
#include <algorithm>
#include <concepts>
#include <memory>
#include <optional>

namespace korvi::data {

class AppDatabase;
class SqlConnection;

// A query of the database together with what it reads (AppDatabase::watch, watchOn).
// It runs on the worker at once, then again after every committed job whose changes
// concern it (LiveDependencies: one of its tables, on its days); notices that arrive while a run is under way, or that an earlier run
// already saw, cause at most one more run, so a burst of writes gives one or two new
// values, not one per write. Its runs are refreshes: they wait while jobs are queued.
// A new result equal to the value it holds emits nothing. A failing run gives an error
// value; the next write runs it again. Closing the database ends it; nothing is emitted
// after that, nor after cancel(). It is released, with any result still on its way,
// when its last holder drops it.
//
// A query made with a patch (AppDatabase::watchPatched) is first offered, at each new
// run, its latest value and every change committed since that value was read: the
// patch returns the new value from them (reading only the rows those changes name), or
// nothing to have the whole query run. A patched value is published without comparing
// it with the one held: the rows it read again were written, and comparing every row of
// a long list would cost more than the patch saved.
template<class T>
class LiveQuery final : public core::LiveSource<T>, public detail::WatchedQuery
{
public:
    using Query = std::function<T(SqlConnection &)>;
    using Patch = std::function<std::optional<T>(SqlConnection &, const T &held, const ChangeSet &since)>;

    // The tables it watches, in lower case.
    const QSet<QString> &tables() const { return m_dependencies.tables(); }

private:
    friend class AppDatabase;

    LiveQuery(DatabaseWorker *worker, QObject *database, LiveDependencies dependencies, Query query,
              Patch patch = {})
        : m_worker(worker)
        , m_database(database)
        , m_query(std::make_shared<const Query>(std::move(query)))
        , m_patch(patch ? std::make_shared<const Patch>(std::move(patch)) : nullptr)
        , m_dependencies(std::move(dependencies))
    {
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
        auto deliverLater = [database, self](core::AsyncValue<T> result, quint64 seen,
                                             std::optional<quint64> change, bool patched) {
            QMetaObject::invokeMethod(
                database,
                [self, result, seen, change, patched]() {
                    if (auto query = self.lock())
                        query->deliver(result, seen, change, patched);
                },
                Qt::QueuedConnection);
        };
        // What a patch starts from: the value held and the change it reflects.
        std::optional<std::pair<T, quint64>> held;
        if (m_patch && m_heldChange && this->value().hasValue())
            held.emplace(this->value().value(), *m_heldChange);
        m_worker->post(DatabaseJob{
            [query = m_query, patch = m_patch, held = std::move(held), deliverLater](SqlConnection &connection,
                                                                                    quint64 seen) {
                const quint64 change = connection.changeNumber();
                core::AsyncValue<T> result;
                bool patched = false;
                try {
                    std::optional<T> value;
                    if (held) {
                        if (const std::optional<ChangeSet> since = connection.changesSince(held->second))
                            value = (*patch)(connection, held->first, *since);
                    }
                    patched = value.has_value();
                    result = core::AsyncValue<T>::fromValue(patched ? std::move(*value) : (*query)(connection));
                } catch (...) {
                    result = core::AsyncValue<T>::fromError(std::current_exception());
                }
                // Stopped for a job that was waiting: whatever came out is not the answer.
                if (connection.preempted())
                    throw RefreshPreempted();
                deliverLater(std::move(result), seen, change, patched);
            },
            [deliverLater](std::exception_ptr error) {
                deliverLater(core::AsyncValue<T>::fromError(std::move(error)), 0, std::nullopt, false);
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

    void deliver(const core::AsyncValue<T> &result, quint64 seen, std::optional<quint64> change, bool patched)
    {
        m_running = false;
        if (!this->isActive())
            return;
        m_seen = std::max(m_seen, seen);
        m_heldChange = result.hasValue() ? change : std::nullopt;
        if (patched || !sameAsHeld(result))
            this->publish(result);
        if (this->isActive() && m_wanted > m_seen)
            runQuery();
    }

    void onChanged(const ChangeSet &changes, quint64 noticeNumber) override
    {
        if (!this->isActive() || noticeNumber <= m_seen || !m_dependencies.concerns(changes))
            return;
        m_wanted = std::max(m_wanted, noticeNumber);
        if (!m_running)
            runQuery();
    }

    void onDatabaseClosed() override { this->finish(); }

    DatabaseWorker *m_worker;
    QPointer<QObject> m_database;
    std::shared_ptr<const Query> m_query;
    std::shared_ptr<const Patch> m_patch;
    LiveDependencies m_dependencies;
    std::optional<quint64> m_heldChange; // the connection's change number of the held value
    std::weak_ptr<LiveQuery> m_self;
    bool m_running = false;
    quint64 m_seen = 0;   // notices reflected in the latest result
    quint64 m_wanted = 0; // latest notice about one of its tables
};

} // namespace korvi::data
