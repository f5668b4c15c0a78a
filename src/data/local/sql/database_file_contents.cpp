#include "data/local/sql/database_file_contents.h"

#include "data/local/sql/sql_error.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QList>
#include <QUrl>
#include <cstring>
#include <memory>

namespace korvi::data {

namespace {

struct CloseConnection
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

[[noreturn]] void fail(sqlite3 *db, int code)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw SqlError(message, code, db ? sqlite3_system_errno(db) : 0);
}

Connection openReadOnly(const QByteArray &name, int flags, int busyTimeoutMs)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    return db;
}

// The first 100 bytes of the file (its header), read through the connection's own
// descriptor before any statement: no read transaction, so no log is looked for. A
// file shorter than that reads as zeros.
QByteArray headerOf(sqlite3 *db)
{
    sqlite3_file *file = nullptr;
    QByteArray header(100, '\0');
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return header;
    const int rc = file->pMethods->xRead(file, header.data(), int(header.size()), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        fail(db, rc);
    return header;
}

template<class Row>
void forEachRow(sqlite3 *db, const char *sql, Row row)
{
    sqlite3_stmt *raw = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK)
        fail(db, rc);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, &sqlite3_finalize);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        row(raw);
    if (rc != SQLITE_DONE)
        fail(db, rc);
}

// The names of the columns of `table`, in lower case; none when its definition cannot
// be read here (a virtual table whose module this program lacks). A file that cannot be
// read (locked, damaged) throws, as for the other reads.
QSet<QString> columnsOf(sqlite3 *db, const QByteArray &table)
{
    QSet<QString> columns;
    sqlite3_stmt *raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> stmt(raw, &sqlite3_finalize);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(raw, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
            columns.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(raw, 0))).toLower());
        if (rc == SQLITE_DONE)
            return columns;
    }
    if ((rc & 0xff) != SQLITE_ERROR)
        fail(db, rc);
    return {};
}

} // namespace

std::optional<DatabaseFileContents> readDatabaseFileContents(const QString &path, int busyTimeoutMs)
{
    // Opened through SQLite, never as a plain file: closing a plain descriptor of a file
    // that a connection of this process holds would drop that connection's locks, while
    // SQLite shares one descriptor's locks among its connections to the same file.
    Connection db = openReadOnly(path.toUtf8(), 0, busyTimeoutMs);
    const QByteArray header = headerOf(db.get());
    if (std::memcmp(header.constData(), "SQLite format 3", 16) != 0)
        return std::nullopt;
    // Bytes 18 and 19 say 2 for write-ahead logging. Without the log's index nobody has
    // the file open (every connection to such a file keeps the index while it lives), so
    // it may be read as immutable: the file alone, no lock, nothing made beside it.
    const bool writeAheadLog = header.at(18) == 2 || header.at(19) == 2;
    if (writeAheadLog && !QFileInfo::exists(path + QStringLiteral("-shm"))) {
        db.reset();
        const QByteArray uri
            = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + QByteArrayLiteral("?immutable=1");
        db = openReadOnly(uri, SQLITE_OPEN_URI, busyTimeoutMs);
    }

    // One read transaction: what is read is one state of the file, however another
    // connection writes to it meanwhile. It ends when the connection closes.
    forEachRow(db.get(), "BEGIN", [](sqlite3_stmt *) {});
    DatabaseFileContents contents;
    forEachRow(db.get(), "PRAGMA user_version",
               [&](sqlite3_stmt *stmt) { contents.userVersion = sqlite3_column_int(stmt, 0); });
    forEachRow(db.get(), "PRAGMA application_id",
               [&](sqlite3_stmt *stmt) { contents.applicationId = sqlite3_column_int(stmt, 0); });
    QList<QByteArray> tableNames;
    forEachRow(db.get(), "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&](sqlite3_stmt *stmt) {
                   ++contents.schemaObjects;
                   const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
                   if (type && std::strcmp(type, "table") == 0)
                       tableNames.append(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))));
               });
    for (const QByteArray &name : std::as_const(tableNames))
        contents.tables.insert(QString::fromUtf8(name).toLower(), columnsOf(db.get(), name));
    return contents;
}

} // namespace korvi::data
