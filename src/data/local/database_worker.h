#pragma once

#include "data/local/sql/schema_definition.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QWaitCondition>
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
    // Runs on the worker with the open connection and the number of change notices the
    // worker has sent so far (a live query compares it with the notices it receives).
    // May throw: the exception goes to `fail`.
    std::function<void(SqlConnection &, quint64 noticesSent)> run;
    // Receives the error when `run` threw, when the file could not be opened or brought
    // to its schema, or when the worker is closed. Called on the worker thread, or at
    // once on the posting thread for a closed worker.
    std::function<void(std::exception_ptr)> fail;
};

// The background thread that alone owns the SQLite connection of one file. Jobs run
// one at a time, in the order they were posted. The file is opened, created with its
// folder when missing, and brought to the schema version before the first job runs;
// when that fails, every job fails with the same error. After each job the tables it
// wrote (committed writes only) go to the tables-written handler, on the worker thread.
class DatabaseWorker
{
public:
    using TablesWrittenHandler = std::function<void(const QSet<QString> &tables, quint64 noticeNumber)>;

    DatabaseWorker(QString filePath, SchemaDefinition schema);
    // A worker whose every job fails with `openError` (the file could not be named).
    explicit DatabaseWorker(std::exception_ptr openError);
    // Closes the worker and waits for its thread to end.
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker &) = delete;
    DatabaseWorker &operator=(const DatabaseWorker &) = delete;

    QString filePath() const { return m_filePath; }

    void setTablesWrittenHandler(TablesWrittenHandler handler);

    // Queues the job; a closed worker fails it at once with DatabaseClosedError.
    void post(DatabaseJob job);

    // Refuses every later job, lets the queued ones run, then closes the connection and
    // ends the thread. The future finishes when the connection is closed.
    QFuture<void> close();
    bool isClosed() const;

private:
    void loop();
    void execute(DatabaseJob &job);
    void openConnection();

    const QString m_filePath;
    const SchemaDefinition m_schema;
    std::unique_ptr<QThread> m_thread;

    mutable QMutex m_mutex; // guards the queue, the closed flag and the handler
    QWaitCondition m_wake;
    std::deque<DatabaseJob> m_queue;
    bool m_closed = false;
    TablesWrittenHandler m_onTablesWritten;
    std::shared_ptr<QPromise<void>> m_closePromise;

    // Worker thread only.
    std::unique_ptr<SqlConnection> m_connection;
    std::exception_ptr m_openError;
    quint64 m_noticesSent = 0;
};

} // namespace korvi::data
