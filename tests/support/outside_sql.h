#pragma once

#include <QString>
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

} // namespace korvi::test
