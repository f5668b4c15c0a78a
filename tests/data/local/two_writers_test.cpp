// Two databases (two windows, or a window and a tool) on one file: a writer waits its
// turn for the file's one write lock and then reads what the other wrote; a reader
// neither waits for a writer nor holds one up.

#include "data/local/app_database.h"

#include "data/local/sql/sql_connection.h"
#include "data/local/test_schema.h"
#include "support/shop_db.h"
#include "support/temp_env.h"

#include <QSemaphore>
#include <gtest/gtest.h>
#include <sqlite3.h>

using korvi::data::AppDatabase;
using korvi::data::SqlConnection;
using korvi::data::TransactionGuard;
using namespace korvi::test;

namespace {

constexpr int kSignalWaitMs = 5000;

class TwoWritersTest : public ::testing::Test
{
protected:
    TempEnv env;
    QString path = env.filePath(QStringLiteral("shop.sqlite"));
    // A short busy timeout: a job that waits for a lock it should not need fails at once.
    std::unique_ptr<AppDatabase> first = AppDatabase::open(path, testSchema(), 200);
    std::unique_ptr<AppDatabase> second;
    // Steps of the jobs the tests hold open; they outlive the databases' jobs.
    QSemaphore holding, release, secondWaiting, reading, done;

    void SetUp() override
    {
        insertItem(*first, QStringLiteral("riz")).waitForFinished(); // the file exists, in WAL mode
        second = AppDatabase::open(path, testSchema(), 200);
        second->run([](SqlConnection &) {}).waitForFinished();
    }
    void TearDown() override
    {
        // A held job goes on even when the test stopped early.
        release.release();
        done.release();
        second->close().waitForFinished();
        first->close().waitForFinished();
    }
};

// The busy handler of a connection, for as long as a job of a test needs it: it says
// once that the connection is waiting for a lock, then lets it wait up to 5 s.
struct WaitingSignal
{
    QSemaphore *waiting;
    bool told = false;

    static int onBusy(void *self, int calls)
    {
        auto *signal = static_cast<WaitingSignal *>(self);
        if (!signal->told) {
            signal->told = true;
            signal->waiting->release();
        }
        sqlite3_sleep(1);
        return calls < 5000 ? 1 : 0;
    }
};

TEST_F(TwoWritersTest, ASecondWriterWaitsForTheFirstThenReadsWhatItWrote)
{
    // The first database's writer takes the lock and keeps it until told.
    QFuture<void> firstWrite = first->transaction([&](SqlConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('sucre')"));
        holding.release();
        release.acquire();
    });
    ASSERT_TRUE(holding.tryAcquire(1, kSignalWaitMs));

    // The second reads then writes in one transaction, as a sale reads its next number.
    QFuture<qint64> secondWrite = second->run([&](SqlConnection &c) {
        WaitingSignal signal{&secondWaiting};
        sqlite3_busy_handler(c.handle(), &WaitingSignal::onBusy, &signal);
        qint64 seen = -1;
        try {
            TransactionGuard guard(c);
            seen = countRows(c, QStringLiteral("items"));
            c.execute(QStringLiteral("INSERT INTO items (name) VALUES (?)"), {QStringLiteral("n%1").arg(seen + 1)});
            guard.commit();
        } catch (...) {
            sqlite3_busy_timeout(c.handle(), 200);
            throw;
        }
        sqlite3_busy_timeout(c.handle(), 200);
        return seen;
    });
    // Only once the second is waiting does the first commit.
    const bool waited = waitUntil([&] { return secondWaiting.available() > 0 || secondWrite.isFinished(); });
    release.release();
    firstWrite.waitForFinished();

    EXPECT_TRUE(waited);
    EXPECT_EQ(failureOf(secondWrite), "");
    EXPECT_EQ(secondWrite.result(), 2); // the first's row included
    const qint64 rows = first->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); }).result();
    EXPECT_EQ(rows, 3);
}

TEST_F(TwoWritersTest, AReadTransactionNeitherWaitsForAWriterNorHoldsItUp)
{
    // A reader's snapshot taken while the other database holds the write lock.
    QFuture<void> firstWrite = first->transaction([&](SqlConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('sucre')"));
        holding.release();
        release.acquire();
    });
    ASSERT_TRUE(holding.tryAcquire(1, kSignalWaitMs));
    const auto readSnapshot = [](SqlConnection &c) {
        TransactionGuard snapshot(c, TransactionGuard::Intent::Read);
        const qint64 rows = countRows(c, QStringLiteral("items"));
        snapshot.commit();
        return rows;
    };
    QFuture<qint64> read = second->run(readSnapshot);
    EXPECT_EQ(failureOf(read), "");
    EXPECT_EQ(read.result(), 1); // what was committed, without waiting for the writer
    release.release();
    firstWrite.waitForFinished();

    // A writer commits while the other database holds a read snapshot open.
    QFuture<qint64> longRead = second->run([&](SqlConnection &c) {
        TransactionGuard snapshot(c, TransactionGuard::Intent::Read);
        const qint64 before = countRows(c, QStringLiteral("items"));
        reading.release();
        done.acquire();
        const qint64 after = countRows(c, QStringLiteral("items"));
        snapshot.commit();
        return before * 100 + after;
    });
    ASSERT_TRUE(reading.tryAcquire(1, kSignalWaitMs));
    const std::string writeFailure = failureOf(insertItem(*first, QStringLiteral("sel")));
    done.release();
    EXPECT_EQ(writeFailure, "");
    EXPECT_EQ(longRead.result(), 202); // one snapshot throughout
}

} // namespace
