#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>

namespace korvi::test {

// Runs `sql` on the file at `path` through a connection of the test's own, as an SQL
// tool of another program would, waiting up to 5 s for the file's locks.
inline void runOutside(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000);
    char *error = nullptr;
    const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(raw);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The number of rows of `table` in the file at `path`, read as the next start of the
// program would; -1 when there is no such file or table.
inline qint64 rowsInFile(const QString &path, const char *table)
{
    if (!QFile::exists(path))
        return -1;
    sqlite3 *db = nullptr;
    qint64 count = -1;
    sqlite3_stmt *stmt = nullptr;
    const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

} // namespace korvi::test
