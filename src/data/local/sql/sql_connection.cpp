/*
 * Wraps one SQLite connection. Opening registers the wide-sum function and the korvi_name
 * collation. Prepared statements are cached in least-recently-used order, and an authorizer
 * records at prepare time which tables each statement writes. Those tables build up in m_written
 * until the caller takes them. commitChanges hands a ChangeSet to every companion and keeps the
 * last 64 in a numbered log, which changesSince merges for readers that fell behind.
 * TransactionGuard nests through savepoints, and when it ends without a commit it rolls back and
 * restores the written tables seen before it began.
 */
#include "data/local/sql/sql_connection.h"

#include "data/local/sql/wide_sum_function.h"
#include "data/local/sql/name_collation.h"
#include "data/local/sql/change_set.h"

#include <sqlite3.h>

#include <QAtomicInteger>
#include <algorithm>
#include <cstring>

namespace korvi::data {

namespace {

QString lastMessage(sqlite3 *db, int code)
{
    // SQLite may return a handle even when opening fails; its message is more precise than the
    // generic text for the code.
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(code));
}

QVariant readColumn(sqlite3_stmt *stmt, int index)
{
    switch (sqlite3_column_type(stmt, index)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, index));
    case SQLITE_FLOAT:
        return QVariant::fromValue<double>(sqlite3_column_double(stmt, index));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, index));
        // The byte count is read after the text pointer, so it measures the UTF-8 form of the
        // value.
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, index));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, index));
        return QByteArray(data, sqlite3_column_bytes(stmt, index));
    }
    // SQL NULL becomes an invalid QVariant.
    default:
        return {};
    }
}

// Resets a statement when the scope ends, whatever happened while stepping it.
struct ResetOnExit
{
    sqlite3_stmt *stmt;
    ~ResetOnExit()
    {
        // Resetting and clearing the bindings lets the cached statement serve the next call, even
        // after a throw in the middle of stepping.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

} // namespace

std::unique_ptr<SqlConnection> SqlConnection::open(const QString &path, int busyTimeoutMs)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = lastMessage(db, rc);
        // The message is read before the handle is closed, since closing frees the handle that
        // holds it.
        sqlite3_close_v2(db);
        throw SqlError(message, rc);
    }
    // Extended result codes give SqlError the precise code, not just its primary family.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    try {
        registerWideSum(db);
        registerNameCollation(db);
    } catch (...) {
        // Without this close the open handle would leak when registration throws.
        sqlite3_close_v2(db);
        throw;
    }
    return std::unique_ptr<SqlConnection>(new SqlConnection(db));
}

SqlConnection::SqlConnection(sqlite3 *db)
    : m_db(db)
{
    // SQLite calls the authorizer while a statement is prepared, which is the only time
    // m_collecting is set.
    sqlite3_set_authorizer(m_db, &SqlConnection::authorize, this);
}

SqlConnection::~SqlConnection()
{
    // Companions may hold connections of their own to the file: they close first, so
    // that this one, the last, folds the log into the file.
    m_companions.clear();
    // Every cached statement is finalized before the close so that sqlite3_close_v2 can free the
    // connection at once rather than defer it.
    for (auto &prepared : m_cache)
        sqlite3_finalize(prepared.stmt);
    sqlite3_close_v2(m_db);
}

QString SqlConnection::filePath() const
{
    const char *file = sqlite3_db_filename(m_db, "main");
    return file ? QString::fromUtf8(file) : QString();
}

int SqlConnection::authorize(void *self, int action, const char *arg1, const char *, const char *db, const char *)
{
    auto *connection = static_cast<SqlConnection *>(self);
    // Outside preparation nothing is collected, and actions without a table name are ignored.
    if (!connection->m_collecting || !arg1)
        return SQLITE_OK;
    // The connection's own temporary tables (the notes of the row-change triggers) are
    // nobody else's concern.
    if (db && std::strcmp(db, "temp") == 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        const QString table = QString::fromUtf8(arg1);
        // SQLite's internal tables, such as sqlite_sequence, are not counted among the program's
        // writes.
        if (!table.startsWith(QLatin1String("sqlite_")))
            connection->m_collecting->insert(table);
        break;
    }
    default:
        break;
    }
    return SQLITE_OK;
}

void SqlConnection::fail(int code) const
{
    throw SqlError(lastMessage(m_db, code), code, sqlite3_system_errno(m_db));
}

void SqlConnection::setStatementCacheCapacity(int capacity)
{
    // A capacity below one is raised to one.
    m_capacity = std::max(capacity, 1);
    evictBeyond(m_capacity);
}

void SqlConnection::evictBeyond(int capacity)
{
    // From the least recently used end; a statement still being stepped (a query that
    // runs another one while it reads) stays.
    auto use = m_uses.end();
    // A busy statement is skipped but its place is passed, so while such statements run the cache
    // can stay above capacity.
    while (m_cache.size() > capacity && use != m_uses.begin()) {
        --use;
        auto it = m_cache.find(*use);
        if (sqlite3_stmt_busy(it->stmt))
            continue;
        sqlite3_finalize(it->stmt);
        m_cache.erase(it);
        use = m_uses.erase(use);
    }
}

int SqlConnection::progress(void *self)
{
    auto *connection = static_cast<SqlConnection *>(self);
    // A non-zero return makes SQLite abort the running statement with SQLITE_INTERRUPT;
    // m_preempted records that this check, not an error, caused it.
    if (connection->m_interruptCheck && connection->m_interruptCheck()) {
        connection->m_preempted = true;
        return 1;
    }
    return 0;
}

void SqlConnection::setInterruptible(bool interruptible)
{
    // Cleared at each switch, so an earlier interruption is not reported for a later statement.
    m_preempted = false;
    // Checked every thousand virtual-machine steps: a few microseconds apart.
    sqlite3_progress_handler(m_db, interruptible ? 1000 : 0, interruptible ? &SqlConnection::progress : nullptr,
                             this);
}

SqlConnection::Prepared &SqlConnection::prepare(const QString &sql)
{
    auto it = m_cache.find(sql);
    if (it != m_cache.end()) {
        // A hit moves the statement to the front of the use list; splice leaves the stored
        // iterator valid.
        m_uses.splice(m_uses.begin(), m_uses, it->use);
        return *it;
    }
    Prepared prepared;
    // The authorizer fills this statement's own write set during preparation; the set is kept with
    // the cached statement and added again after each run.
    m_collecting = &prepared.writes;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &prepared.stmt, nullptr);
    m_collecting = nullptr;
    if (rc != SQLITE_OK) {
        sqlite3_finalize(prepared.stmt);
        fail(rc);
    }
    // Text with nothing to run prepares successfully but yields no statement; it is refused rather
    // than cached.
    if (!prepared.stmt) // blank text or only a comment
        throw SqlError(QStringLiteral("empty statement"), SQLITE_MISUSE);
    // Room is made before inserting, so the cache ends at the capacity unless busy statements
    // remain.
    evictBeyond(m_capacity - 1);
    m_uses.push_front(sql);
    prepared.use = m_uses.begin();
    return *m_cache.insert(sql, prepared);
}

void SqlConnection::bind(sqlite3_stmt *stmt, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    // A mismatch throws before anything is bound: two placeholders with one value give
    // SQLITE_RANGE.
    if (expected != params.size())
        throw SqlError(QStringLiteral("statement expects %1 parameters, %2 given").arg(expected).arg(params.size()),
                       SQLITE_RANGE);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &value = params.at(i);
        const int index = i + 1;
        int rc = SQLITE_OK;
        // A null or invalid QVariant binds SQL NULL.
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
                break;
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(stmt, index, qint64(value.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                         SQLITE_TRANSIENT);
                break;
            }
            // Any other type is bound as the UTF-8 text of QVariant::toString.
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text64(stmt, index, text.constData(), sqlite3_uint64(text.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(rc);
    }
}

qint64 SqlConnection::execute(const QString &sql, const QVariantList &params)
{
    Prepared &prepared = prepare(sql);
    ResetOnExit reset{prepared.stmt};
    bind(prepared.stmt, params);
    int rc;
    while ((rc = sqlite3_step(prepared.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    // The statement's written tables are added only once it has run to the end; a failed step
    // throws first and adds nothing.
    m_written.unite(prepared.writes);
    // SQLite's count of rows changed by the most recent INSERT, UPDATE or DELETE on this
    // connection.
    return changes();
}

void SqlConnection::executeScript(const QString &sql)
{
    // Statement by statement, so that the written tables are tracked as for any other.
    QByteArray utf8 = sql.toUtf8();
    // Each pass prepares the first statement of the remaining text and moves `tail` past it;
    // trailing blanks yield no statement, and the loop ends at the terminating NUL.
    const char *tail = utf8.constData();
    while (tail && *tail) {
        sqlite3_stmt *stmt = nullptr;
        QSet<QString> writes;
        m_collecting = &writes;
        const char *next = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, -1, &stmt, &next);
        m_collecting = nullptr;
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(rc);
        }
        tail = next;
        if (!stmt)
            continue;
        int step;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        // Script statements are not cached: each is finalized right after its run.
        sqlite3_finalize(stmt);
        if (step != SQLITE_DONE)
            fail(step);
        m_written.unite(writes);
    }
}

QList<SqlRow> SqlConnection::select(const QString &sql, const QVariantList &params)
{
    Prepared &prepared = prepare(sql);
    sqlite3_stmt *stmt = prepared.stmt;
    ResetOnExit reset{stmt};
    bind(stmt, params);
    const int count = sqlite3_column_count(stmt);
    // All rows of one result share a single list of column names.
    auto names = std::make_shared<QStringList>();
    names->reserve(count);
    for (int i = 0; i < count; ++i)
        names->append(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    std::shared_ptr<const QStringList> shared = names;

    QList<SqlRow> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values.append(readColumn(stmt, i));
        rows.append(SqlRow(shared, std::move(values)));
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    m_written.unite(prepared.writes); // INSERT ... RETURNING comes this way
    return rows;
}

QVariant SqlConnection::selectValue(const QString &sql, const QVariantList &params)
{
    const QList<SqlRow> rows = select(sql, params);
    // No row, or a row without columns, gives an invalid QVariant.
    if (rows.isEmpty() || rows.first().size() == 0)
        return {};
    return rows.first().at(0);
}

void SqlConnection::forEachRow(const QString &sql, const QVariantList &params,
                               const std::function<void(const SqlCursor &)> &row)
{
    Prepared &prepared = prepare(sql);
    sqlite3_stmt *stmt = prepared.stmt;
    ResetOnExit reset{stmt};
    bind(stmt, params);
    // The cursor reads whatever row the statement is on, so it is only meaningful inside the
    // callback.
    const SqlCursor cursor(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        row(cursor);
    if (rc != SQLITE_DONE)
        fail(rc);
    m_written.unite(prepared.writes);
}

bool SqlCursor::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqlCursor::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QByteArrayView SqlCursor::utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QString SqlCursor::text(int column) const
{
    return QString::fromUtf8(utf8(column));
}

std::optional<QString> SqlCursor::optionalText(int column) const
{
    // NULL gives nullopt, while an empty text stays a present empty string.
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::optional<qint64> SqlCursor::optionalInteger(int column) const
{
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

namespace {
// Enough for the refreshes of one burst of writes; a live query further behind reads
// its rows again.
constexpr std::size_t kChangeLogLength = 64;
} // namespace

void SqlConnection::commitChanges(const ChangeSet &changes)
{
    // Companions see each commit before it enters the log.
    for (auto &[type, companion] : m_companions)
        companion->onCommitted(changes);
    // Numbers start at 1 and grow by one per commit, so the log holds consecutive numbers.
    m_changeLog.emplace_back(++m_changeNumber, std::make_shared<const ChangeSet>(changes));
    while (m_changeLog.size() > kChangeLogLength)
        m_changeLog.pop_front();
}

std::optional<ChangeSet> SqlConnection::changesSince(quint64 since) const
{
    // A reader already at the latest number gets an empty set.
    if (since >= m_changeNumber)
        return ChangeSet{};
    // If the commit right after `since` has left the log, the reader cannot be told what changed:
    // with entries 10 to 73 and since 8, commit 9 is gone and nullopt comes back.
    if (m_changeLog.empty() || m_changeLog.front().first > since + 1)
        return std::nullopt;
    ChangeSet merged;
    // Entries after `since` are merged oldest first, since merge takes the later set as its
    // argument.
    for (const auto &[number, changes] : m_changeLog) {
        if (number > since)
            merged.merge(*changes);
    }
    return merged;
}

qint64 SqlConnection::changes() const
{
    return sqlite3_changes64(m_db);
}

qint64 SqlConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool SqlConnection::inTransaction() const
{
    // SQLite is in autocommit mode exactly when no transaction is open.
    return sqlite3_get_autocommit(m_db) == 0;
}

int SqlConnection::userVersion()
{
    return selectValue(QStringLiteral("PRAGMA user_version;")).toInt();
}

void SqlConnection::setUserVersion(int version)
{
    executeScript(QStringLiteral("PRAGMA user_version = %1;").arg(version));
}

qint64 SqlConnection::dataVersion()
{
    // data_version changes when another connection commits to the file, not for this connection's
    // own commits.
    return selectValue(QStringLiteral("PRAGMA data_version;")).toLongLong();
}

QSet<QString> SqlConnection::takeWrittenTables()
{
    QSet<QString> tables;
    // The swap hands the set over and leaves the connection's set empty in one step.
    tables.swap(m_written);
    return tables;
}

TransactionGuard::TransactionGuard(SqlConnection &connection, Intent intent)
    : m_connection(connection)
    , m_writtenBefore(connection.writtenTables())
{
    // SQLite cannot nest BEGIN, so inside an open transaction a savepoint is used; the
    // process-wide counter gives each one a distinct name, such as korvi_sp_0, then korvi_sp_1.
    if (connection.inTransaction()) {
        static QAtomicInteger<quint64> counter;
        m_savepoint = QStringLiteral("korvi_sp_%1").arg(counter.fetchAndAddRelaxed(1));
        m_connection.executeScript(QStringLiteral("SAVEPOINT %1;").arg(m_savepoint));
    } else if (intent == Intent::Write) {
        // A deferred transaction starts as a reader; in write-ahead-log mode a reader
        // whose snapshot another connection has since moved past cannot become the
        // writer, and fails at once whatever the busy timeout. Taking the write lock
        // first makes a second writer wait its turn, then read what the first wrote.
        m_connection.executeScript(QStringLiteral("BEGIN IMMEDIATE;"));
    } else {
        m_connection.executeScript(QStringLiteral("BEGIN;"));
    }
}

TransactionGuard::~TransactionGuard()
{
    if (m_done)
        return;
    try {
        if (m_savepoint.isEmpty()) {
            // A failed statement may already have ended the transaction, so ROLLBACK is only sent
            // while one is open.
            if (m_connection.inTransaction())
                m_connection.executeScript(QStringLiteral("ROLLBACK;"));
        } else {
            // ROLLBACK TO undoes the savepoint's work but keeps the savepoint; RELEASE then
            // removes it, and the outer transaction goes on.
            m_connection.executeScript(
                QStringLiteral("ROLLBACK TO %1; RELEASE %1;").arg(m_savepoint));
        }
    } catch (const SqlError &) {
        // Nothing more can be done from a destructor; SQLite has ended the transaction.
    }
    // Tables written in the abandoned work drop out of the written set, leaving those recorded
    // before the guard.
    m_connection.restoreWrittenTables(m_writtenBefore);
}

void TransactionGuard::commit()
{
    if (m_done)
        return;
    // Releasing a savepoint only folds its work into the outer transaction; nothing reaches the
    // file before the outermost COMMIT.
    if (m_savepoint.isEmpty())
        m_connection.executeScript(QStringLiteral("COMMIT;"));
    else
        m_connection.executeScript(QStringLiteral("RELEASE %1;").arg(m_savepoint));
    // Set only after success: if COMMIT throws, the destructor still rolls back.
    m_done = true;
}

} // namespace korvi::data
