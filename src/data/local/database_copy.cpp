/*
 * Copies an open SQLite database into a new file through the online backup API. It also offers the
 * two file steps that follow such a copy: a rename that never overwrites, and a folder sync. A
 * failed copy removes the target and its journal before throwing.
 */
#include "data/local/database_copy.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/sql/sql_error.h"

#include <sqlite3.h>

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace korvi::data {

namespace {

void removeWithJournal(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

void copyDatabaseInto(SqlConnection &source, const QString &target)
{
    // Cleared first so the copy starts from an empty file, not from pages of an earlier attempt.
    removeWithJournal(target);
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(target.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        // Page by page from what `source` sees, in one write to the copy, synced as any
        // commit of the shop is.
        sqlite3_exec(copy, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
        if (sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source.handle(), "main")) {
            // A step of -1 copies every page at once; SQLITE_DONE means the copy is complete and
            // is mapped to SQLITE_OK.
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
            else
                message = QString::fromUtf8(sqlite3_errstr(rc));
        } else {
            rc = sqlite3_errcode(copy);
            message = QString::fromUtf8(sqlite3_errmsg(copy));
        }
    } else {
        message = QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    }
    // Runs even when opening failed, since sqlite3_open_v2 may hand back a handle on error. A
    // close error only counts when the copy itself succeeded.
    const int closed = sqlite3_close_v2(copy);
    if (rc == SQLITE_OK && closed != SQLITE_OK) {
        rc = closed;
        message = QString::fromUtf8(sqlite3_errstr(closed));
    }
    if (rc != SQLITE_OK) {
        removeWithJournal(target);
        throw SqlError(QStringLiteral("the database could not be copied to %1: %2").arg(target, message), rc);
    }
}

bool renameWithoutReplacing(const QString &from, const QString &to)
{
    // QFile never renames over an existing file (on Linux, with RENAME_NOREPLACE).
    return QFile::rename(from, to);
}

void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

} // namespace korvi::data
