// Sync errors kept in a file of the application-support folder.

#include "data/sync/sync_error_log.h"
#include "support/temp_env.h"

#include <QFile>
#include <gtest/gtest.h>

namespace korvi::test {
namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SyncErrorLog, EachErrorIsOneLineWithThePrefixAndTheTime)
{
    TempEnv env;
    const QString path = data::syncErrorLogPath();
    // The log path lies inside the temporary folder TempEnv sets up.
    EXPECT_TRUE(path.startsWith(env.path()));
    const QDateTime at(QDate(2025, 3, 14), QTime(10, 30, 5));
    data::writeSyncError(QStringLiteral("SyncException(pull users: network error: Connection refused)"), at);
    // A line break in the text becomes a space, so each error stays on one line.
    data::writeSyncError(QStringLiteral("deux\nlignes"), at.addSecs(30));
    EXPECT_EQ(contentOf(path), "2025-03-14T10:30:05 KORVI_SYNC_ERROR: SyncException(pull users: network error: "
                               "Connection refused)\n"
                               "2025-03-14T10:30:35 KORVI_SYNC_ERROR: deux lignes\n");
}

// Fills the file past its limit by hand, then checks that the next error rotates it.
TEST(SyncErrorLog, AFullFileMakesWayForANewOne)
{
    TempEnv env;
    const QString path = data::syncErrorLogPath();
    data::writeSyncError(QStringLiteral("premier"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // 1 << 20 bytes, one MiB, appended after the first entry.
        file.write(QByteArray(1 << 20, 'x'));
    }
    data::writeSyncError(QStringLiteral("suivant"));
    // The full file moves to ".1" with its first entry, and the fresh file holds only the new
    // line.
    EXPECT_TRUE(contentOf(path + QStringLiteral(".1")).contains("KORVI_SYNC_ERROR: premier"));
    const QByteArray fresh = contentOf(path);
    EXPECT_TRUE(fresh.endsWith("KORVI_SYNC_ERROR: suivant\n"));
    EXPECT_EQ(fresh.count('\n'), 1);
}

} // namespace
} // namespace korvi::test
