#pragma once

#include "data/local/file_identity.h"
#include "data/local/shop_file_incident.h"
#include "data/local/sql/change_set.h"
#include "data/local/sql/schema_definition.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace korvi::data {

class SqlConnection;

// One unit of work for a DatabaseWorker.
struct DatabaseJob
{
    // A job that a caller waits for (a write, a read for a screen's action) runs before
    // any refresh, in the order posted. A refresh re-runs a live query: it only reads,
    // waits while jobs are queued, gives way to a job posted while it runs (it is run
    // again afterwards) and is dropped when the database closes.
    enum class Kind { Job, Refresh };

    // Runs on the worker with the open connection and the number of change notices the
    // worker has sent so far (a live query compares it with the notices it receives).
    // May throw: the exception goes to `fail`.
    std::function<void(SqlConnection &, quint64 noticesSent)> run;
    // Receives the error when `run` threw or when the file could not be opened or
    // brought to its schema; for a job, also when the worker is closed. Called on the
    // worker thread, or at once on the posting thread for a closed worker.
    std::function<void(std::exception_ptr)> fail;
    Kind kind = Kind::Job;
};

// A refresh that gave way to a job: the worker runs it again once the jobs are done.
class RefreshPreempted : public std::exception
{
public:
    const char *what() const noexcept override { return "refresh preempted by a job"; }
};

// The background thread that alone owns the SQLite connection of one file. Jobs run
// one at a time, in the order they were posted, ahead of the refreshes of live queries.
// The file is opened, created with its folder when missing, and brought to the schema
// version before the first job runs; when that fails, the job fails with that error and
// the next one tries again; a failed upgrade of an earlier version's file fails it with
// core::ShopUpgradeFailedError, the file left as it was. A file at the path that the
// schema does not take for one of its own (its mark, SchemaDefinition::applicationId, or
// SchemaDefinition::recognises: another program's database) is only read, never
// opened for writing: every job fails with core::ForeignShopFileError, and the next one
// looks again. After each job what it wrote (committed writes only: the
// tables, and the days and rows that the connection follows) goes first to the
// connection's companions, then to the tables-written handler, on the worker thread.
//
// Once brought to the schema (never before, so that a failed upgrade changes nothing),
// the file is kept in write-ahead-log mode with full syncs (one sync per commit, as
// durable as a rollback journal); closing the worker folds the log back into the file
// and empties it, so that the file alone is whole whenever no worker has it open.
//
// A change committed to the file by another connection (another process, another
// worker of the same file) is noticed before the next job and, when no job comes, at
// the next idle check: the companions and the handler are then told that every table
// may have changed, in ways unknown.
//
// Before each job (not before a refresh) the worker checks, with one stat, that the path
// still names the file it holds open (same device and inode), so that no write lands in
// a file that the user can no longer find. When the file or its folder is gone (deleted,
// moved away), it writes what it holds back at the path with SQLite's online backup (the
// folder made again), opens the path afresh as at the first opening and runs the job
// there. When another file stands at the path, it leaves that file alone, saves what it
// holds beside it under a dated name (core::shopCopyFileName), goes on read-only on that
// copy and refuses every later write with core::ShopFileSetAsideError. Either way the
// shop-file handler is told, on the worker thread. When the copy cannot be written (no
// room, no right to make the folder) the worker keeps the file it holds and runs the job
// read-only on it: a read answers, a write fails with the code shopFileNotPutBack; the
// next job tries again.
//
// The log and its index get the same check, before each job and at each idle check (two
// stats): a log still held open but no longer at its name (deleted by someone tidying the
// folder) would take every commit with it at a crash. When either is gone or is another
// file, the worker folds the log it holds into the file and goes on with a new log, as at
// the first opening; another file found at the log's name is not played into the shop
// but kept beside it under a name of its own. A close runs the file's and the log's
// check first, so that a shop whose file went is written back before it is let go.
class DatabaseWorker
{
public:
    using TablesWrittenHandler = std::function<void(const ChangeSet &changes, quint64 noticeNumber)>;
    using ShopFileHandler = std::function<void(const ShopFileIncident &incident)>;

    // How long a statement waits for a lock held by another connection of the file.
    static constexpr int defaultBusyTimeoutMs = 5000;
    // How long an idle worker waits before it looks whether the file changed under it.
    static constexpr int idleCheckMs = 1000;

    DatabaseWorker(QString filePath, SchemaDefinition schema, int busyTimeoutMs = defaultBusyTimeoutMs);
    // A worker whose every job fails with `openError` (the file could not be named).
    explicit DatabaseWorker(std::exception_ptr openError);
    // Closes the worker and waits for its thread to end. Destroying it from its own
    // thread (from inside a job) would wait for ever: that stops the program with a
    // message instead.
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    QString filePath() const { return m_filePath; }

    void setTablesWrittenHandler(TablesWrittenHandler handler);
    void setShopFileHandler(ShopFileHandler handler);
    // Told of each incident like the handler, but before it and before the worker goes
    // on, a close included: for what must outlive the database (a notice kept for the
    // next start). An exception it throws is logged and goes no further.
    void setShopFileRecorder(ShopFileHandler recorder);

    // Queues the job; a closed worker fails a job at once with DatabaseClosedError and
    // drops a refresh. Throws std::logic_error when called from the body of a job of
    // this same worker: that job could only wait for ever for the one it posts.
    void post(DatabaseJob job);

    // Refuses every later job, drops the queued refreshes, lets the queued jobs run,
    // then closes the connection and ends the thread. The future finishes when the
    // connection is closed.
    QFuture<void> close();
    bool isClosed() const;

    // Marks the current thread as running the body of a job of `worker` while it lives
    // (see post()).
    class JobBody
    {
    public:
        explicit JobBody(const DatabaseWorker *worker);
        ~JobBody();
        JobBody(const JobBody &) = delete;
        JobBody &operator=(const JobBody &) = delete;

    private:
        const DatabaseWorker *m_previous;
    };

private:
    void loop();
    void execute(DatabaseJob &job);
    bool ensureConnection(DatabaseJob &job);
    std::unique_ptr<SqlConnection> openConnection();
    bool keepFileInPlace(DatabaseJob &job);
    bool putFileBackInPlace();
    void relocate(bool placeFree);
    void keepLogInPlace(bool fileChecked);
    bool startNewLog();
    void setForeignLogAside(const QString &logName);
    void releaseConnection();
    std::exception_ptr refusalOf(std::exception_ptr error) const;
    void endJobRefusal();
    void endOpenTransaction();
    void reportWrites();
    void checkOutsideChanges();
    void announce(const ChangeSet &changes);
    bool mustYield() const;

    const QString m_filePath;
    const SchemaDefinition m_schema;
    const int m_busyTimeoutMs;
    std::unique_ptr<QThread> m_thread;

    mutable QMutex m_mutex; // guards the queues, the closed flag and the handlers
    QWaitCondition m_wake;
    std::deque<DatabaseJob> m_jobs;
    std::deque<DatabaseJob> m_refreshes;
    bool m_closed = false;
    TablesWrittenHandler m_onTablesWritten;
    ShopFileHandler m_onShopFile;
    ShopFileHandler m_recordShopFile;
    std::shared_ptr<QPromise<void>> m_closePromise;
    std::exception_ptr m_fixedError; // set before the thread takes any job

    // Read by the running refresh's progress check, without the lock.
    std::atomic<int> m_waitingJobs = 0;
    std::atomic<bool> m_closing = false;

    // Worker thread only.
    std::unique_ptr<SqlConnection> m_connection;
    quint64 m_noticesSent = 0;
    qint64 m_dataVersion = 0; // of the file, as last seen by the connection
    FileAtPath m_heldFile;    // what stood at the path when the connection opened it
    FileAtPath m_heldLog;     // and at the names of its log and of the log's index
    FileAtPath m_heldLogIndex;
    QString m_copyPath;              // the copy set aside beside another file, once there is one
    quint64 m_changesCarried = 0;    // the last change number of the connection before
    std::exception_ptr m_jobRefusal; // why the running job may not write, if it may not
};

} // namespace korvi::data
