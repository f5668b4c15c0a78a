#include "data/local/database_worker.h"

#include "data/local/database_closed_error.h"
#include "data/local/sql/sql_connection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <mutex>

namespace korvi::data {

namespace {

// SQLite's folder for temporary files is a process-wide setting that must not change
// while connections are open, so it is set once, before the first database opens, and
// never asked again, even when no folder was found.
void setSqliteTempDirectoryOnce()
{
    static std::once_flag done;
    std::call_once(done, [] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        if (folder.isEmpty())
            return;
        sqlite3_temp_directory = sqlite3_mprintf("%s", QDir::toNativeSeparators(folder).toUtf8().constData());
    });
}

// Creation for a new file (version 0), upgrade from any other version but the current
// one, then the version. A failing step leaves the version as it was, so that the next
// opening runs the steps again.
void bringToSchema(SqlConnection &connection, const SchemaDefinition &schema)
{
    const int found = connection.userVersion();
    if (found == schema.version)
        return;
    if (found == 0) {
        if (schema.create)
            schema.create(connection);
    } else if (schema.upgrade) {
        schema.upgrade(connection, found);
    }
    connection.setUserVersion(schema.version);
}

} // namespace

DatabaseWorker::DatabaseWorker(QString filePath, SchemaDefinition schema)
    : m_filePath(std::move(filePath))
    , m_schema(std::move(schema))
{
    setSqliteTempDirectoryOnce();
    m_thread.reset(QThread::create([this] { loop(); }));
    m_thread->setObjectName(QStringLiteral("korvi-db"));
    m_thread->start();
}

DatabaseWorker::DatabaseWorker(std::exception_ptr openError)
    : DatabaseWorker(QString(), SchemaDefinition())
{
    // Set before any job can be posted: the constructor has not returned yet.
    QMutexLocker lock(&m_mutex);
    m_openError = std::move(openError);
}

DatabaseWorker::~DatabaseWorker()
{
    close();
    m_thread->wait();
}

void DatabaseWorker::setTablesWrittenHandler(TablesWrittenHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_onTablesWritten = std::move(handler);
}

void DatabaseWorker::post(DatabaseJob job)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_closed) {
            m_queue.push_back(std::move(job));
            m_wake.wakeOne();
            return;
        }
    }
    job.fail(std::make_exception_ptr(DatabaseClosedError()));
}

QFuture<void> DatabaseWorker::close()
{
    QMutexLocker lock(&m_mutex);
    if (!m_closed) {
        m_closed = true;
        m_closePromise = std::make_shared<QPromise<void>>();
        m_closePromise->start();
        m_wake.wakeOne();
    }
    return m_closePromise->future();
}

bool DatabaseWorker::isClosed() const
{
    QMutexLocker lock(&m_mutex);
    return m_closed;
}

void DatabaseWorker::loop()
{
    for (;;) {
        DatabaseJob job;
        {
            QMutexLocker lock(&m_mutex);
            while (m_queue.empty() && !m_closed)
                m_wake.wait(&m_mutex);
            if (m_queue.empty()) // closed, and every job received before has run
                break;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        execute(job);
    }
    m_connection.reset();
    QMutexLocker lock(&m_mutex);
    m_closePromise->finish();
}

void DatabaseWorker::execute(DatabaseJob &job)
{
    if (!m_connection && !m_openError)
        openConnection();
    if (m_openError) {
        job.fail(m_openError);
        return;
    }
    try {
        job.run(*m_connection, m_noticesSent);
    } catch (...) {
        job.fail(std::current_exception());
    }
    // Taken even after a failure: a job outside a transaction may have committed
    // statements before the one that failed.
    const QSet<QString> written = m_connection->takeWrittenTables();
    if (written.isEmpty())
        return;
    ++m_noticesSent;
    TablesWrittenHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_onTablesWritten;
    }
    if (handler)
        handler(written, m_noticesSent);
}

void DatabaseWorker::openConnection()
{
    try {
        QDir().mkpath(QFileInfo(m_filePath).absolutePath());
        auto connection = SqlConnection::open(m_filePath);
        bringToSchema(*connection, m_schema);
        connection->takeWrittenTables(); // the schema's own writes concern no live query
        m_connection = std::move(connection);
    } catch (...) {
        m_openError = std::current_exception();
    }
}

} // namespace korvi::data
