#include "data/local/database_worker.h"

#include "core/appinfo/open_shop_files.h"
#include "core/appinfo/shop_copy_name.h"
#include "core/error/foreign_shop_file_error.h"
#include "core/error/shop_file_set_aside_error.h"
#include "core/error/shop_upgrade_failed_error.h"
#include "data/local/database_closed_error.h"
#include "data/local/database_copy.h"
#include "data/local/sql/database_file_contents.h"
#include "data/local/sql/row_change_tracking.h"
#include "data/local/sql/sql_connection.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QtGlobal>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace korvi::data {

namespace {

// The worker whose job body the current thread is running, if any.
thread_local const DatabaseWorker *t_jobBodyOf = nullptr;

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

// The conversions of stored dates to local time ask the C library for the zone, and
// glibc, when TZ is not set, checks the system zone file again at each of them: a
// report or a list of many rows spends much of its time there. Naming that file in TZ
// once, before the first database opens, lets glibc read it once; the zone is then the
// one the program started with, daylight-saving rules included. A TZ already set is
// left alone.
void pinLocalTimeZoneOnce()
{
#if defined(Q_OS_LINUX)
    static std::once_flag done;
    std::call_once(done, [] {
        if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime")))
            return;
        qputenv("TZ", ":/etc/localtime");
        tzset();
    });
#endif
}

// Creation for a new file (version 0), upgrade from any other version but the current
// one, then the version, in one transaction: a new file costs one commit, not one per
// table, and a failing step leaves the file as it was, so that the next opening runs
// the steps again. The finishing step (indexes) and the mark, where it is missing, come
// at every opening, in the same transaction. A failed upgrade is said to be one, naming
// the file: the shop's data stays out of reach until it succeeds.
void bringToSchema(SqlConnection &connection, const SchemaDefinition &schema, const QString &path)
{
    TransactionGuard guard(connection);
    const int found = connection.userVersion();
    const bool upgrading = found != 0 && found != schema.version;
    try {
        if (found != schema.version) {
            if (found == 0) {
                if (schema.create)
                    schema.create(connection);
            } else if (schema.upgrade) {
                schema.upgrade(connection, found);
            }
            connection.setUserVersion(schema.version);
        }
        if (schema.finish)
            schema.finish(connection);
        if (schema.applicationId != 0
            && connection.selectValue(QStringLiteral("PRAGMA application_id;")).toInt() != schema.applicationId)
            connection.executeScript(QStringLiteral("PRAGMA application_id = %1;").arg(schema.applicationId));
        guard.commit();
    } catch (const std::exception &error) {
        if (!upgrading)
            throw;
        qWarning("The file %s could not be upgraded from version %d, and is left as it was: %s", qPrintable(path),
                 found, error.what());
        // Rolled back by the guard as the error leaves.
        throw core::ShopUpgradeFailedError(path, QString::fromUtf8(error.what()));
    }
}

// Write-ahead logging with full syncs: a commit syncs the log once, where a rollback
// journal syncs the journal, the file and the folder. A file system that cannot share
// the log's index keeps the journal it had.
void useWriteAheadLog(SqlConnection &connection)
{
    connection.selectValue(QStringLiteral("PRAGMA journal_mode = WAL;"));
    connection.executeScript(QStringLiteral("PRAGMA synchronous = FULL;"));
}

// Folds the log into the file and empties it, so that the file alone holds everything.
void checkpointForClose(SqlConnection &connection)
{
    try {
        connection.selectValue(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);"));
    } catch (const std::exception &error) {
        // SQLite checkpoints again when the last connection closes.
        qWarning("The database log could not be folded into the file at close: %s", error.what());
    }
}

// Folds the log into the file and empties it; false when a reader of another connection
// kept part of it from being folded (the log must then stay in use).
bool foldLogIntoFile(SqlConnection &connection)
{
    try {
        return connection.selectValue(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE);")).toInt() == 0;
    } catch (const std::exception &error) {
        qWarning("The database log could not be folded into the file: %s", error.what());
        return false;
    }
}

QString logNameOf(const QString &filePath)
{
    return filePath + QStringLiteral("-wal");
}

QString logIndexNameOf(const QString &filePath)
{
    return filePath + QStringLiteral("-shm");
}

// Whether the companion held when the connection opened is no longer the file at `name`.
// One that was not there then (a file system without write-ahead logging) is not watched.
bool companionLeft(const FileAtPath &held, const QString &name)
{
    if (!held.isPresent())
        return false;
    const FileAtPath now = fileAt(name);
    return now.state != FileAtPath::State::Unknown && !now.sameFileAs(held);
}

// Another program's database found at the path is refused before anything opens it for
// writing: opening it as usual would bring it to the schema (and then put it in
// write-ahead-log mode), that is, write tables of ours into a file that is not ours. A
// file bearing the schema's mark is one of its files; one bearing another program's is
// not, whatever it holds; one without a mark (an earlier version's, or another
// program's) is one of its files only when the schema recognises what it holds. A file
// that is not SQLite's is left to the opening, which fails on it without writing.
void refuseForeignFile(const QString &path, const SchemaDefinition &schema, int busyTimeoutMs)
{
    if (!schema.recognises && schema.applicationId == 0)
        return;
    const FileAtPath there = fileAt(path);
    if (!there.isPresent() || there.size == 0)
        return;
    const std::optional<DatabaseFileContents> contents = readDatabaseFileContents(path, busyTimeoutMs);
    if (!contents)
        return;
    if (contents->applicationId == 0) {
        if (contents->holdsNothing() || !schema.recognises || schema.recognises(*contents))
            return;
    } else if (contents->applicationId == schema.applicationId) {
        return;
    }
    qWarning("The file %s holds another program's tables, not a shop: it is left as it is.", qPrintable(path));
    throw core::ForeignShopFileError(path);
}

} // namespace

DatabaseWorker::JobBody::JobBody(const DatabaseWorker *worker)
    : m_previous(t_jobBodyOf)
{
    t_jobBodyOf = worker;
}

DatabaseWorker::JobBody::~JobBody()
{
    t_jobBodyOf = m_previous;
}

DatabaseWorker::DatabaseWorker(QString filePath, SchemaDefinition schema, int busyTimeoutMs)
    : m_filePath(std::move(filePath))
    , m_schema(std::move(schema))
    , m_busyTimeoutMs(busyTimeoutMs)
{
    setSqliteTempDirectoryOnce();
    pinLocalTimeZoneOnce();
    // From before the file is opened until after it is closed, nothing else of the
    // process may open it or its companions: closing their descriptor would drop the
    // connection's locks.
    core::OpenShopFiles::add(m_filePath);
    m_thread.reset(QThread::create([this] { loop(); }));
    m_thread->setObjectName(QStringLiteral("korvi-db"));
    m_thread->start();
}

DatabaseWorker::DatabaseWorker(std::exception_ptr openError)
    : DatabaseWorker(QString(), SchemaDefinition())
{
    // Set before any job can be posted: the constructor has not returned yet.
    QMutexLocker lock(&m_mutex);
    m_fixedError = std::move(openError);
}

DatabaseWorker::~DatabaseWorker()
{
    if (QThread::currentThread() == m_thread.get())
        qFatal("A database was destroyed by one of its own jobs: its worker cannot wait for itself. "
               "Release the database from the thread that made it.");
    close();
    m_thread->wait();
}

void DatabaseWorker::setTablesWrittenHandler(TablesWrittenHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_onTablesWritten = std::move(handler);
}

void DatabaseWorker::setShopFileHandler(ShopFileHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_onShopFile = std::move(handler);
}

void DatabaseWorker::setShopFileRecorder(ShopFileHandler recorder)
{
    QMutexLocker lock(&m_mutex);
    m_recordShopFile = std::move(recorder);
}

void DatabaseWorker::post(DatabaseJob job)
{
    if (t_jobBodyOf == this)
        throw std::logic_error("A database job cannot start another job of the same database: it would wait "
                               "for ever. Run the statements on the connection the job was given.");
    {
        QMutexLocker lock(&m_mutex);
        if (!m_closed) {
            if (job.kind == DatabaseJob::Kind::Job) {
                m_jobs.push_back(std::move(job));
                ++m_waitingJobs;
            } else {
                m_refreshes.push_back(std::move(job));
            }
            m_wake.wakeOne();
            return;
        }
    }
    if (job.kind == DatabaseJob::Kind::Job)
        job.fail(std::make_exception_ptr(DatabaseClosedError()));
}

QFuture<void> DatabaseWorker::close()
{
    std::deque<DatabaseJob> dropped; // released outside the lock
    QMutexLocker lock(&m_mutex);
    if (!m_closed) {
        m_closed = true;
        m_closing = true;
        dropped.swap(m_refreshes);
        m_closePromise = std::make_shared<QPromise<void>>();
        m_closePromise->start();
        m_wake.wakeOne();
    }
    QFuture<void> future = m_closePromise->future();
    lock.unlock();
    return future;
}

bool DatabaseWorker::isClosed() const
{
    QMutexLocker lock(&m_mutex);
    return m_closed;
}

bool DatabaseWorker::mustYield() const
{
    return m_waitingJobs.load(std::memory_order_relaxed) > 0 || m_closing.load(std::memory_order_relaxed);
}

void DatabaseWorker::loop()
{
    for (;;) {
        DatabaseJob job;
        bool idle = false;
        {
            QMutexLocker lock(&m_mutex);
            while (m_jobs.empty() && m_refreshes.empty() && !m_closed && !idle)
                idle = !m_wake.wait(&m_mutex, QDeadlineTimer(idleCheckMs));
            if (!m_jobs.empty()) {
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                --m_waitingJobs;
            } else if (!m_refreshes.empty()) {
                job = std::move(m_refreshes.front());
                m_refreshes.pop_front();
            } else if (m_closed) { // every job received before has run
                break;
            }
        }
        if (!job.run) {
            keepLogInPlace(false);
            checkOutsideChanges();
            continue;
        }
        execute(job);
    }
    // Once closed, nothing holds the shop any more: a file that went is written back at
    // its place (or set aside beside another file) first, as before a write.
    if (m_connection && putFileBackInPlace())
        keepLogInPlace(true);
    m_jobRefusal = nullptr;
    if (m_connection)
        checkpointForClose(*m_connection);
    m_connection.reset();
    core::OpenShopFiles::remove(m_filePath);
    if (!m_copyPath.isEmpty())
        core::OpenShopFiles::remove(m_copyPath);
    QMutexLocker lock(&m_mutex);
    m_closePromise->finish();
}

bool DatabaseWorker::ensureConnection(DatabaseJob &job)
{
    if (m_fixedError) {
        job.fail(m_fixedError);
        return false;
    }
    if (m_connection)
        return true;
    // Opened again at each job until it works: a file locked for a moment by another
    // program, or a folder that was missing, must not keep the shop out for good.
    try {
        m_connection = openConnection();
        return true;
    } catch (...) {
        job.fail(std::current_exception());
        return false;
    }
}

std::unique_ptr<SqlConnection> DatabaseWorker::openConnection()
{
    const bool setAside = !m_copyPath.isEmpty();
    const QString path = setAside ? m_copyPath : m_filePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!setAside)
        refuseForeignFile(path, m_schema, m_busyTimeoutMs);
    auto connection = SqlConnection::open(path, m_busyTimeoutMs);
    // The file just opened (or created), before anything else can take its place. A copy
    // set aside is not watched: nothing is written to it.
    const FileAtPath held = setAside ? FileAtPath() : fileAt(path);
    // The schema first, in the journal mode the file has: a file in rollback-journal
    // mode (a new one, or a shop of an earlier version) stays in it until the upgrade
    // has committed, so that a failed one leaves every byte of it as it was.
    bringToSchema(*connection, m_schema, path);
    useWriteAheadLog(*connection);
    // The schema's own writes concern no live query.
    ChangeSet schemaChanges;
    row_changes::take(*connection, schemaChanges);
    connection->takeWrittenTables();
    connection->takeAnnouncedTables();
    if (setAside)
        connection->executeScript(QStringLiteral("PRAGMA query_only = ON;"));
    connection->setInterruptCheck([this] { return mustYield(); });
    // The values that live queries hold reflect the earlier connection's changes.
    connection->continueChangeNumbersFrom(m_changesCarried);
    m_dataVersion = connection->dataVersion();
    m_heldFile = held;
    // The log and its index exist once the file has been read in write-ahead-log mode.
    m_heldLog = setAside ? FileAtPath() : fileAt(logNameOf(path));
    m_heldLogIndex = setAside ? FileAtPath() : fileAt(logIndexNameOf(path));
    return connection;
}

bool DatabaseWorker::keepFileInPlace(DatabaseJob &job)
{
    if (putFileBackInPlace()) {
        keepLogInPlace(true);
        return true;
    }
    // The job still reads what the file held has, but writes nothing that could be lost
    // with it; the next job tries again.
    try {
        if (m_connection) {
            m_connection->executeScript(QStringLiteral("PRAGMA query_only = ON;"));
            return true;
        }
    } catch (const std::exception &) {
    }
    job.fail(std::exchange(m_jobRefusal, nullptr));
    return false;
}

bool DatabaseWorker::putFileBackInPlace()
{
    // One stat: a few microseconds, against the milliseconds of a synced commit.
    if (!m_heldFile.isPresent())
        return true;
    const FileAtPath now = fileAt(m_filePath);
    if (now.sameFileAs(m_heldFile) || now.state == FileAtPath::State::Unknown)
        return true;
    // An empty file holds nothing to keep: one made at the path by an opening that
    // found the place empty (a second reader of the file) is taken as no file at all.
    const bool placeFree = !now.isPresent() || now.size == 0;
    try {
        relocate(placeFree);
        return true;
    } catch (const std::exception &error) {
        qWarning("The shop file %s is no longer where it was and could not be written again: %s",
                 qPrintable(m_filePath), error.what());
        m_jobRefusal = std::make_exception_ptr(core::StateError(
            core::ErrorCode::shopFileNotPutBack,
            QStringLiteral("the shop file %1 is no longer where it was and could not be written again: %2")
                .arg(m_filePath, QString::fromUtf8(error.what()))));
    }
    return false;
}

void DatabaseWorker::relocate(bool placeFree)
{
    const QFileInfo place(m_filePath);
    const QString folder = place.absolutePath();
    // Everything into the file held, so that what may be left of it elsewhere (a folder
    // moved away) is whole on its own.
    checkpointForClose(*m_connection);
    if (!QDir().mkpath(folder))
        throw std::runtime_error("the folder " + folder.toStdString() + " cannot be made");
    // A whole copy under a working name first: the place never holds half a shop, and
    // the file held stays until the copy is complete.
    const QString part = m_filePath + QStringLiteral(".copie");
    copyDatabaseInto(*m_connection, part);
    releaseConnection();

    ShopFileIncident incident{ShopFileIncident::Kind::PutBack, m_filePath, {}};
    if (placeFree) {
        const FileAtPath there = fileAt(m_filePath);
        if (there.isPresent() && there.size == 0)
            QFile::remove(m_filePath);
    }
    if (!placeFree || !renameWithoutReplacing(part, m_filePath)) {
        // Another file has the place: it is not ours to overwrite.
        const QDateTime now = QDateTime::currentDateTime();
        QString copy = part;
        for (int attempt = 1; attempt <= 99; ++attempt) {
            const QString candidate = QDir(folder).filePath(core::shopCopyFileName(place.fileName(), now, attempt));
            if (renameWithoutReplacing(part, candidate)) {
                copy = candidate;
                break;
            }
        }
        incident.kind = ShopFileIncident::Kind::SetAside;
        incident.copyPath = copy;
        m_copyPath = copy;
        core::OpenShopFiles::add(m_copyPath);
    }
    syncFolder(folder);
    if (incident.kind == ShopFileIncident::Kind::PutBack)
        qWarning("The shop file %s was gone: it was written again from the open database.", qPrintable(m_filePath));
    else
        qWarning("Another file took the place of the shop file %s: the shop was saved as %s; writes are refused.",
                 qPrintable(m_filePath), qPrintable(m_copyPath));
    ShopFileHandler recorder;
    ShopFileHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        recorder = m_recordShopFile;
        handler = m_onShopFile;
    }
    // The recorder runs before the worker goes on, a close included: what it keeps is
    // kept before the program lets go of the shop, whereas the handler's notice may
    // arrive when nobody is left to show it.
    if (recorder) {
        try {
            recorder(incident);
        } catch (const std::exception &error) {
            qWarning("The change of place of the shop file %s could not be recorded: %s", qPrintable(m_filePath),
                     error.what());
        }
    }
    if (handler)
        handler(incident);
    m_connection = openConnection();
}

void DatabaseWorker::keepLogInPlace(bool fileChecked)
{
    // Two stats (three when idle). Commits go to the log the connection holds open, by
    // its descriptor: once its name leads nowhere (or elsewhere), a crash would leave
    // them in a file nobody can reach, and the next opening would play another log into
    // the shop or none.
    if (!m_connection || !m_heldFile.isPresent())
        return;
    if (!companionLeft(m_heldLog, logNameOf(m_filePath)) && !companionLeft(m_heldLogIndex, logIndexNameOf(m_filePath)))
        return;
    // A new log is started only beside the file held: when the file went too, opening
    // the path would make an empty shop; the next job or the close puts the file back.
    if (!fileChecked && !fileAt(m_filePath).sameFileAs(m_heldFile))
        return;
    try {
        if (!startNewLog())
            qWarning("The log of %s is no longer at its place and is still in use: it is folded into the file later.",
                     qPrintable(m_filePath));
    } catch (const std::exception &error) {
        // Nothing is lost: the log was folded into the file before the connection was
        // given up, and the next job opens the file again.
        qWarning("The log of %s could not be started again: %s", qPrintable(m_filePath), error.what());
    }
}

bool DatabaseWorker::startNewLog()
{
    // What the log holds is folded into the file through the log still open, and only
    // then is the connection given up: the log's name may no longer lead to it.
    if (!foldLogIntoFile(*m_connection))
        return false;
    // Set aside while the connection is still held: should that fail, nothing is given up.
    const QString logName = logNameOf(m_filePath);
    const FileAtPath atLogName = fileAt(logName);
    if (atLogName.isPresent() && !atLogName.sameFileAs(m_heldLog))
        setForeignLogAside(logName);
    releaseConnection();
    m_connection = openConnection();
    qWarning("The log of %s was no longer at its place: it was folded into the file and a new one was started.",
             qPrintable(m_filePath));
    return true;
}

void DatabaseWorker::setForeignLogAside(const QString &logName)
{
    // Another file at the log's name would be played into the shop at the next opening:
    // it may be anything (another shop's log, a copy put back), so it is not deleted but
    // kept under a name that SQLite never reads.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HH'h'mm'm'ss"));
    for (int attempt = 1; attempt <= 99; ++attempt) {
        const QString aside = logName + QStringLiteral(".autre-") + stamp
            + (attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt));
        if (renameWithoutReplacing(logName, aside)) {
            syncFolder(QFileInfo(logName).absolutePath());
            qWarning("Another file stood at the name of the log of %s: it was kept as %s.", qPrintable(m_filePath),
                     qPrintable(aside));
            return;
        }
    }
    throw std::runtime_error("the file at " + logName.toStdString() + " cannot be set aside");
}

void DatabaseWorker::releaseConnection()
{
    m_changesCarried = m_connection->changeNumber();
    // Closing the last connection of a file deletes its log and the log's index by name,
    // whatever file the names now lead to: another file's, or none. So SQLite is told to
    // leave them, and only those still the connection's own go, once it is closed: left
    // beside a file that took the shop's place, a log would be played into it at its next
    // opening. The log was emptied into the file held before.
    QStringList ownNames;
    const std::pair<QString, const FileAtPath *> companions[]
        = {{logNameOf(m_filePath), &m_heldLog}, {logIndexNameOf(m_filePath), &m_heldLogIndex}};
    for (const auto &[name, held] : companions) {
        if (fileAt(name).sameFileAs(*held))
            ownNames.append(name);
    }
    int keepLog = 1;
    sqlite3_file_control(m_connection->handle(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    m_connection.reset();
    for (const QString &name : std::as_const(ownNames))
        QFile::remove(name);
    m_heldFile = m_heldLog = m_heldLogIndex = FileAtPath();
}

std::exception_ptr DatabaseWorker::refusalOf(std::exception_ptr error) const
{
    // A write refused by query_only: the user is told why and how to go on, not that the
    // database is read-only.
    if (!m_jobRefusal && m_copyPath.isEmpty())
        return error;
    try {
        std::rethrow_exception(error);
    } catch (const SqlError &sql) {
        if ((sql.code() & 0xff) == SQLITE_READONLY) {
            return m_jobRefusal ? m_jobRefusal
                                : std::make_exception_ptr(core::ShopFileSetAsideError(m_filePath, m_copyPath));
        }
    } catch (...) {
    }
    return error;
}

void DatabaseWorker::endJobRefusal()
{
    if (!m_jobRefusal)
        return;
    m_jobRefusal = nullptr;
    try {
        m_connection->executeScript(QStringLiteral("PRAGMA query_only = OFF;"));
    } catch (const std::exception &error) {
        qWarning("The database stays read-only after a refused write: %s", error.what());
    }
}

void DatabaseWorker::execute(DatabaseJob &job)
{
    if (!ensureConnection(job))
        return;
    const bool refresh = job.kind == DatabaseJob::Kind::Refresh;
    if (!refresh && !keepFileInPlace(job))
        return;
    checkOutsideChanges();
    m_connection->setInterruptible(refresh);
    try {
        job.run(*m_connection, m_noticesSent);
    } catch (const RefreshPreempted &) {
        m_connection->setInterruptible(false);
        QMutexLocker lock(&m_mutex);
        if (!m_closed)
            m_refreshes.push_front(std::move(job));
        return;
    } catch (...) {
        m_connection->setInterruptible(false);
        endOpenTransaction();
        job.fail(refusalOf(std::current_exception()));
        endJobRefusal();
        reportWrites();
        return;
    }
    m_connection->setInterruptible(false);
    endOpenTransaction();
    endJobRefusal();
    reportWrites();
}

void DatabaseWorker::endOpenTransaction()
{
    // AppDatabase::run fails a job that leaves a transaction open; this also covers any
    // other kind of job, so that the next one never runs inside it.
    if (!m_connection->inTransaction())
        return;
    qWarning("A database job left a transaction open: it was rolled back.");
    try {
        m_connection->executeScript(QStringLiteral("ROLLBACK;"));
    } catch (const std::exception &) {
        // SQLite ends the transaction itself when it cannot roll back.
    }
}

void DatabaseWorker::reportWrites()
{
    // Taken even after a failure: a job outside a transaction may have committed
    // statements before the one that failed.
    ChangeSet changes;
    for (const QString &table : m_connection->takeWrittenTables())
        changes.tables.insert(table.toLower());
    const QSet<QString> announced = m_connection->takeAnnouncedTables();
    QSet<QString> announcedLower;
    for (const QString &table : announced)
        announcedLower.insert(table.toLower());
    try {
        row_changes::take(*m_connection, changes, announcedLower);
    } catch (const std::exception &error) {
        // Without the notes, nothing can be said of the rows: every reader reads again.
        qWarning("The changed rows could not be read: %s", error.what());
        changes.datedTables.clear();
        changes.productsKnown = false;
        changes.daysFrom = QDate(1, 1, 1);
    }
    if (!changes.isEmpty())
        announce(changes);
}

void DatabaseWorker::checkOutsideChanges()
{
    // One pragma, outside any transaction, that reads a counter from the log's shared
    // index: a few microseconds, run before each job so that a job never reads a cache
    // that another connection's commit has made stale, and when idle so that live
    // values follow such a commit without waiting for a job of their own.
    if (!m_connection)
        return;
    qint64 version = 0;
    try {
        version = m_connection->dataVersion();
    } catch (const std::exception &) {
        return; // a file locked for a moment: the job meets the same error, or the next check passes
    }
    if (version == m_dataVersion)
        return;
    // What the other connection wrote is not known: every table, no day or row said,
    // so that every cache drops what it kept and every live query reads again.
    ChangeSet changes;
    try {
        for (const SqlRow &row : m_connection->select(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
            changes.tables.insert(row.at(0).toString().toLower());
    } catch (const std::exception &) {
        return; // told at the next check
    }
    m_dataVersion = version;
    changes.daysFrom = QDate(1, 1, 1);
    changes.creditSalesChanged = true;
    changes.productLabelsChanged = true;
    announce(changes);
}

void DatabaseWorker::announce(const ChangeSet &changes)
{
    m_connection->commitChanges(changes);
    if (changes.tables.isEmpty())
        return;
    ++m_noticesSent;
    TablesWrittenHandler handler;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_onTablesWritten;
    }
    if (handler)
        handler(changes, m_noticesSent);
}

} // namespace korvi::data
