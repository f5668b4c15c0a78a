#pragma once

#include "data/local/sql/sql_error.h"
#include "data/local/sql/sql_row.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <list>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace korvi::data {

// The SQLite connection of one file, used synchronously by the one thread that owns
// it (the database worker). Statements are prepared once and kept, the most recently
// used ones up to a bound; every statement reports the tables it writes, so that live
// queries can be told after a commit, whatever the statement's shape (a DELETE without
// WHERE included).
class SqlConnection
{
public:
    static constexpr int defaultStatementCacheCapacity = 128;

    // Opens (or creates) the file with read, write and create access; throws SqlError.
    // A statement that meets a lock held by another connection retries for up to
    // `busyTimeoutMs` before it fails with SQLITE_BUSY.
    static std::unique_ptr<SqlConnection> open(const QString &path, int busyTimeoutMs = 5000);
    ~SqlConnection();
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    // Runs one statement with its bound parameters (1-based order of `params`).
    // Result rows, if any, are dropped. Returns the number of rows changed.
    qint64 execute(const QString &sql, const QVariantList &params = {});
    // Runs a text of several statements without parameters (schema scripts).
    void executeScript(const QString &sql);
    // Runs one statement and returns every result row.
    QList<SqlRow> select(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant selectValue(const QString &sql, const QVariantList &params = {});

    qint64 changes() const;
    qint64 lastInsertRowId() const;
    bool inTransaction() const;

    int userVersion();
    void setUserVersion(int version);

    // Tables written by the statements run since the last call, then forgets them.
    QSet<QString> takeWrittenTables();
    // Current set without clearing it; `restoreWrittenTables` puts back an earlier set
    // (a rolled-back transaction wrote nothing).
    QSet<QString> writtenTables() const { return m_written; }
    void restoreWrittenTables(QSet<QString> tables) { m_written = std::move(tables); }

    sqlite3 *handle() const { return m_db; }

    // Prepared statements kept at most; beyond it the least recently used one goes.
    void setStatementCacheCapacity(int capacity);
    int statementCacheCapacity() const { return m_capacity; }
    int statementCacheSize() const { return int(m_cache.size()); }

    // While interruptible, a running statement stops with SQLITE_INTERRUPT as soon as
    // `check` returns true; preempted() then tells that it was stopped that way. Each
    // call of setInterruptible clears preempted().
    void setInterruptCheck(std::function<bool()> check) { m_interruptCheck = std::move(check); }
    void setInterruptible(bool interruptible);
    bool preempted() const { return m_preempted; }

private:
    struct Prepared
    {
        sqlite3_stmt *stmt = nullptr;
        QSet<QString> writes;
        std::list<QString>::iterator use; // place in m_uses
    };

    explicit SqlConnection(sqlite3 *db);
    Prepared &prepare(const QString &sql);
    void bind(sqlite3_stmt *stmt, const QVariantList &params);
    [[noreturn]] void fail(int code) const;
    static int authorize(void *self, int action, const char *arg1, const char *arg2, const char *db,
                         const char *trigger);
    static int progress(void *self);
    void evictBeyond(int capacity);

    sqlite3 *m_db = nullptr;
    QHash<QString, Prepared> m_cache;
    std::list<QString> m_uses; // most recently used first
    int m_capacity = defaultStatementCacheCapacity;
    std::function<bool()> m_interruptCheck;
    bool m_preempted = false;
    QSet<QString> *m_collecting = nullptr;
    QSet<QString> m_written;
};

// Rolls back unless commit() ran. Nested guards use savepoints, so a failing inner
// part can be undone alone while the outer transaction goes on.
class TransactionGuard
{
public:
    explicit TransactionGuard(SqlConnection &connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    SqlConnection &m_connection;
    QSet<QString> m_writtenBefore;
    QString m_savepoint;
    bool m_done = false;
};

} // namespace korvi::data
