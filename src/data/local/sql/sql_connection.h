#pragma once

#include "data/local/sql/sql_error.h"
#include "data/local/sql/sql_row.h"

#include <QHash>
#include <QList>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace korvi::data {

struct ChangeSet;

// The current row of a statement being stepped by SqlConnection::forEachRow: its
// columns read in place, without a copy of the row.
class SqlCursor
{
public:
    explicit SqlCursor(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
    }
    bool isNull(int column) const;
    qint64 integer(int column) const;
    // The text as UTF-8 bytes, valid until the next row.
    QByteArrayView utf8(int column) const;
    QString text(int column) const;
    std::optional<QString> optionalText(int column) const;
    std::optional<qint64> optionalInteger(int column) const;

private:
    sqlite3_stmt *m_stmt;
};

// Something kept beside a connection for as long as it is open (a cache built from its
// rows), told of every change of rows that the connection commits.
class ConnectionCompanion
{
public:
    virtual ~ConnectionCompanion() = default;
    // Called on the worker after each job whose writes were committed, before any live
    // query hears of them.
    virtual void onCommitted(const ChangeSet &changes) = 0;
};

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
    // Runs one statement and hands each result row to `row` where it lies, without
    // copying it: for reads of many rows of which only a few numbers are kept.
    void forEachRow(const QString &sql, const QVariantList &params, const std::function<void(const SqlCursor &)> &row);

    qint64 changes() const;
    qint64 lastInsertRowId() const;
    bool inTransaction() const;

    int userVersion();
    void setUserVersion(int version);
    // A number that changes whenever another connection (of this program or any other)
    // commits a change to the file; this connection's own commits leave it alone.
    qint64 dataVersion();

    // Tables written by the statements run since the last call, then forgets them.
    QSet<QString> takeWrittenTables();
    // Current set without clearing it; `restoreWrittenTables` puts back an earlier set
    // (a rolled-back transaction wrote nothing).
    QSet<QString> writtenTables() const { return m_written; }
    void restoreWrittenTables(QSet<QString> tables) { m_written = std::move(tables); }
    // Counts `tables` as written although no statement here wrote them (a notice by
    // hand): their rows are not known.
    void announceWrittenTables(const QSet<QString> &tables)
    {
        m_written.unite(tables);
        m_announced.unite(tables);
    }
    // The tables announced since the last call, then forgets them.
    QSet<QString> takeAnnouncedTables()
    {
        QSet<QString> tables;
        tables.swap(m_announced);
        return tables;
    }

    sqlite3 *handle() const { return m_db; }
    // The file of the connection's main database; empty for a database in memory.
    QString filePath() const;

    // The companion of type T of this connection, made by `make()` at the first call.
    template<class T, class Make>
    T &companion(Make make)
    {
        auto found = m_companions.find(std::type_index(typeid(T)));
        if (found == m_companions.end())
            found = m_companions.emplace(std::type_index(typeid(T)), std::shared_ptr<ConnectionCompanion>(make())).first;
        return static_cast<T &>(*found->second);
    }

    template<class T>
    bool hasCompanion() const
    {
        return m_companions.count(std::type_index(typeid(T))) > 0;
    }

    // Tells the companions, then keeps `changes` in the short log of the latest
    // changes, under the next change number.
    void commitChanges(const ChangeSet &changes);
    // How many changes were committed so far (see commitChanges).
    quint64 changeNumber() const { return m_changeNumber; }
    // Numbers this connection's changes after `number`, the last change of an earlier
    // connection to the same data, with no log before it: a value read up to that change
    // is patched from then on, an older one is read again.
    void continueChangeNumbersFrom(quint64 number)
    {
        m_changeLog.clear();
        m_changeNumber = number;
    }
    // Every change committed after change number `since`, merged; none when the log no
    // longer reaches back that far.
    std::optional<ChangeSet> changesSince(quint64 since) const;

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
    QSet<QString> m_announced;
    std::unordered_map<std::type_index, std::shared_ptr<ConnectionCompanion>> m_companions;
    std::list<std::pair<quint64, std::shared_ptr<const ChangeSet>>> m_changeLog; // oldest first
    quint64 m_changeNumber = 0;
};

// Rolls back unless commit() ran. Nested guards use savepoints, so a failing inner
// part can be undone alone while the outer transaction goes on.
//
// An outermost guard for writing takes the file's one write lock at once, waiting for
// another connection's writer as long as the busy timeout allows. One for reading only
// holds a snapshot of the file: it neither waits for writers nor holds them up, but
// must not write (its read could no longer become a write once another connection has
// committed). A nested guard joins the transaction it is in.
class TransactionGuard
{
public:
    enum class Intent { Write, Read };

    explicit TransactionGuard(SqlConnection &connection, Intent intent = Intent::Write);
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
