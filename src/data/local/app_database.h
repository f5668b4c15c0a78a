#pragma once

#include "data/local/database_worker.h"
#include "data/local/live_query.h"
#include "data/local/sql/schema_definition.h"
#include "data/local/sql/sql_connection.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace korvi::data {

namespace detail {
// Rolls back a transaction that a job left open and throws std::logic_error saying so.
void refuseOpenTransaction(SqlConnection &connection);
} // namespace detail

// The database of one shop: one SQLite file owned by a background worker of its own.
//
// Every operation is a job for the worker, run in the order received, one at a time; the
// caller gets a QFuture. The job is a function of the worker's SqlConnection& and runs
// synchronously there; it must not keep the connection after it returns, leave a
// transaction open (the job then fails and its statements are rolled back) nor post
// another job of the same database (refused with std::logic_error: it could only wait for
// ever). The value it returns, or the exception it throws (same type, same message),
// reaches the future: screens chain `future.then(this, ...)` and `.onFailed(this, ...)`,
// tests call `.result()`, which rethrows. The file is opened, created and brought to its
// schema version before the first job runs; when that fails, the job fails with that
// error and the next job tries again (a failed upgrade with core::ShopUpgradeFailedError,
// the file left as it was). A file that the schema does not recognise (another
// program's database at a shop's path) is never written: every job fails with
// core::ForeignShopFileError.
//
// Jobs come first: the re-runs of live queries wait while jobs are queued and give way
// to a job posted while they run, so that a sale never waits behind a screen's refresh.
//
//     QFuture<qint64> count = db->run([](SqlConnection &c) {
//         return c.selectValue(u"SELECT COUNT(*) FROM sales"_s).toLongLong();
//     });
//     QFuture<void> saved = db->transaction([sale](SqlConnection &c) { ... });
//     auto list = db->watch({u"sales"_s}, [](SqlConnection &c) { return readSales(c); });
//
// Change notices: after each job the worker reports the tables whose writes were
// committed (a rolled-back transaction wrote nothing; a DELETE without WHERE counts);
// the database then emits tablesChanged() on its own thread and runs again the live
// queries that read one of them.
//
// The file taken away: before each job the worker checks that the path still names the
// file it holds open. A file (or folder) deleted or moved away is written back at the
// path from what the worker holds, and the job runs there; a file that took its place is
// left alone, the data is saved beside it and every later write fails with
// core::ShopFileSetAsideError (see DatabaseWorker). shopFileIncident() says which, before
// the job's own answer arrives.
//
// Lives on the thread that created it (the UI thread) and is used from there; the
// futures and live values it hands out report on that thread too.
class AppDatabase : public QObject
{
    Q_OBJECT

public:
    // The shop database `name` (openShopDatabase): returns at once; the file is opened in
    // the background, before the first statement.
    static std::unique_ptr<AppDatabase> forShop(const QString &name);
    // Any file with any schema (tests, tools).
    static std::unique_ptr<AppDatabase> open(const QString &filePath, SchemaDefinition schema,
                                             int busyTimeoutMs = DatabaseWorker::defaultBusyTimeoutMs);

    explicit AppDatabase(std::unique_ptr<DatabaseWorker> worker, QObject *parent = nullptr);
    // Closes the database and waits for the jobs already received to finish. Must not run
    // on the worker (from inside a job): that stops the program with a message.
    ~AppDatabase() override;

    QString filePath() const { return m_worker->filePath(); }

    // Called with each shop-file incident on the worker's thread, before shopFileIncident()
    // and before the worker goes on, a close included: for what must outlive the database,
    // as a notice kept until the next start. It must be safe to call from that thread.
    void setShopFileRecorder(DatabaseWorker::ShopFileHandler recorder)
    {
        m_worker->setShopFileRecorder(std::move(recorder));
    }

    // One job: `fn(SqlConnection &)` on the worker, outside any transaction unless it
    // opens one with a TransactionGuard.
    template<class F>
    auto run(F fn) -> QFuture<std::invoke_result_t<F &, SqlConnection &>>;

    // One job inside one SQLite transaction: committed when `fn` returns, rolled back
    // when it throws, the exception then reaching the future. Other jobs wait until it
    // ends; live queries see its writes only once committed.
    template<class F>
    auto transaction(F fn) -> QFuture<std::invoke_result_t<F &, SqlConnection &>>;

    // A raw statement, with its bound parameters. It tells no live query that its tables
    // changed: call notifyTablesChanged() for the ones that should know.
    QFuture<void> customStatement(const QString &sql, const QVariantList &params = {});

    // Announces `tables` as written, after the jobs already received, as if a job had
    // written them.
    void notifyTablesChanged(const QSet<QString> &tables);

    // A live query of `tables` (names as in SQL): `query` runs on the worker now and again
    // after every committed write to one of them. See LiveQuery.
    template<class F>
    auto watch(const QSet<QString> &tables, F query) -> std::shared_ptr<LiveQuery<std::invoke_result_t<F &, SqlConnection &>>>;
    // The same, run again only after a write that concerns `dependencies` (its tables on
    // its days; see LiveDependencies).
    template<class F>
    auto watchOn(const LiveDependencies &dependencies, F query)
        -> std::shared_ptr<LiveQuery<std::invoke_result_t<F &, SqlConnection &>>>;
    // The same, with `patch(connection, heldValue, changesSince)` tried first at each new
    // run (see LiveQuery).
    template<class F, class P>
    auto watchPatched(const LiveDependencies &dependencies, F query, P patch)
        -> std::shared_ptr<LiveQuery<std::invoke_result_t<F &, SqlConnection &>>>;

    // Ends every live query of this database and drops their pending re-runs, lets the
    // jobs already received run, then closes the connection; the future finishes when it
    // is closed. Returns at once. Every later job fails with DatabaseClosedError. Calling
    // it again returns the same future.
    QFuture<void> close();
    bool isClosed() const { return m_closed; }

signals:
    // Tables written by a committed job, on this object's thread; never after close().
    void tablesChanged(const QSet<QString> &tables);
    // The file was no longer at its path and the database put it back or set it aside,
    // on this object's thread, before the answer of the job that found it.
    void shopFileIncident(const korvi::data::ShopFileIncident &incident);

private:
    void post(DatabaseJob job) { m_worker->post(std::move(job)); }
    void onTablesWritten(const ChangeSet &changes, quint64 noticeNumber);
    void keepWatched(std::weak_ptr<detail::WatchedQuery> query);

    std::unique_ptr<DatabaseWorker> m_worker;
    std::vector<std::weak_ptr<detail::WatchedQuery>> m_watched;
    QFuture<void> m_closing;
    bool m_closed = false;
};

template<class F>
auto AppDatabase::run(F fn) -> QFuture<std::invoke_result_t<F &, SqlConnection &>>
{
    using T = std::invoke_result_t<F &, SqlConnection &>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    const DatabaseWorker *worker = m_worker.get();
    post(DatabaseJob{[promise, worker, fn = std::move(fn)](SqlConnection &connection, quint64) mutable {
                         // The promise is finished outside the body: a continuation it runs
                         // on this thread may post jobs of its own.
                         if constexpr (std::is_void_v<T>) {
                             {
                                 DatabaseWorker::JobBody body(worker);
                                 fn(connection);
                             }
                             detail::refuseOpenTransaction(connection);
                         } else {
                             std::optional<T> result;
                             {
                                 DatabaseWorker::JobBody body(worker);
                                 result.emplace(fn(connection));
                             }
                             detail::refuseOpenTransaction(connection);
                             promise->addResult(std::move(*result));
                         }
                         promise->finish();
                     },
                     [promise](std::exception_ptr error) {
                         promise->setException(error);
                         promise->finish();
                     }});
    return future;
}

template<class F>
auto AppDatabase::transaction(F fn) -> QFuture<std::invoke_result_t<F &, SqlConnection &>>
{
    using T = std::invoke_result_t<F &, SqlConnection &>;
    return run([fn = std::move(fn)](SqlConnection &connection) mutable -> T {
        TransactionGuard guard(connection);
        if constexpr (std::is_void_v<T>) {
            fn(connection);
            guard.commit();
        } else {
            T result = fn(connection);
            guard.commit();
            return result;
        }
    });
}

template<class F>
auto AppDatabase::watch(const QSet<QString> &tables, F query)
    -> std::shared_ptr<LiveQuery<std::invoke_result_t<F &, SqlConnection &>>>
{
    return watchOn(LiveDependencies(tables), std::move(query));
}

template<class F>
auto AppDatabase::watchOn(const LiveDependencies &dependencies, F query)
    -> std::shared_ptr<LiveQuery<std::invoke_result_t<F &, SqlConnection &>>>
{
    using T = std::invoke_result_t<F &, SqlConnection &>;
    return watchPatched(dependencies, std::move(query), typename LiveQuery<T>::Patch());
}

template<class F, class P>
auto AppDatabase::watchPatched(const LiveDependencies &dependencies, F query, P patch)
    -> std::shared_ptr<LiveQuery<std::invoke_result_t<F &, SqlConnection &>>>
{
    using T = std::invoke_result_t<F &, SqlConnection &>;
    std::shared_ptr<LiveQuery<T>> live(
        new LiveQuery<T>(m_worker.get(), this, dependencies, std::move(query), std::move(patch)));
    if (m_closed) {
        live->startClosed();
        return live;
    }
    keepWatched(live);
    live->start(live);
    return live;
}

} // namespace korvi::data
