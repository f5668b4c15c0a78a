/*
 * Checks how one database's worker orders its work: jobs posted with `run`, the re-runs of live
 * queries set up with `watch`, and `close`. It also checks how a lock held by another connection
 * is waited out or reported, and which misuses fail with a message instead of hanging. The fixture
 * can hold the worker inside a job until its `release` semaphore is given, so that whatever the
 * test posts meanwhile piles up in the queues. Jobs and query bodies write a name into a shared
 * RunLog when they actually run, and the tests compare the order of those names.
 */
#include "data/local/app_database.h"

#include "data/local/database_closed_error.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/test_schema.h"
#include "support/shop_db.h"
#include "support/temp_env.h"

#include <QMutex>
#include <QSignalSpy>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using korvi::core::ErrorCode;
using korvi::core::LiveSourceBase;
using korvi::data::AppDatabase;
using korvi::data::LiveQuery;
using korvi::data::SqlConnection;
using korvi::data::SqlError;
using namespace korvi::test;

namespace {

// What ran on the worker, in order.
struct RunLog
{
    // Entries are added on the worker and read on the test thread, so `add` and `all` take this
    // lock; `QueuedRefreshes::SetUp` clears `entries` directly, but only while the worker is held.
    QMutex mutex;
    QStringList entries;

    void add(const QString &entry)
    {
        QMutexLocker lock(&mutex);
        entries.append(entry);
    }
    // Returns a copy, so the caller can inspect the entries without holding the lock.
    QStringList all()
    {
        QMutexLocker lock(&mutex);
        return entries;
    }
};

class WorkerScheduling : public ::testing::Test
{
protected:
    TempEnv env;
    // No busy timeout is passed here, unlike the locked-file test, so this database uses the
    // default one.
    std::unique_ptr<AppDatabase> db = AppDatabase::open(env.filePath(QStringLiteral("shop.sqlite")), testSchema());
    // Each lambda captures the shared_ptr by value, so the log lives as long as any job or query
    // body that still refers to it.
    std::shared_ptr<RunLog> log = std::make_shared<RunLog>();
    QSemaphore release;

    // Holds the worker in a job until `release` is given: whatever is posted meanwhile
    // waits in the queues.
    void holdWorker()
    {
        // `started` is local and captured by reference; it stays valid because `acquire` below
        // returns only after the job has released it, which is the job's last use of it. When this
        // returns, the worker is inside the job.
        QSemaphore started;
        db->run([&started, this](SqlConnection &) {
            started.release();
            release.acquire();
        });
        started.acquire();
    }

    std::shared_ptr<LiveQuery<qint64>> watchItems(const QString &name)
    {
        // The query is tied to the `items` table, so a write to that table queues a re-run that
        // logs `name` again and recounts.
        return db->watch({QStringLiteral("items")}, [name, log = log](SqlConnection &c) {
            log->add(name);
            return countRows(c, QStringLiteral("items"));
        });
    }

    QFuture<void> insertLogged(const QString &name)
    {
        // The name is logged when the job runs on the worker, not when it is posted, so the log
        // shows the order of execution.
        return db->run([name, log = log](SqlConnection &c) {
            log->add(name);
            c.execute(QStringLiteral("INSERT INTO items (name) VALUES (?)"), {name});
        });
    }
};

// Thirty live queries that hold their first value, then a write whose notice queues
// their thirty re-runs behind a held worker.
class QueuedRefreshes : public WorkerScheduling
{
protected:
    std::vector<std::shared_ptr<LiveQuery<qint64>>> queries;

    void SetUp() override
    {
        // The thirty queries all log "read", so the tests can count re-runs without telling the
        // queries apart.
        for (int i = 0; i < 30; ++i)
            queries.push_back(watchItems(QStringLiteral("read")));
        // The first runs must be over before the write, or they would mix with the re-runs in the
        // log.
        for (auto &query : queries)
            awaitValue(*query);
        QSignalSpy changes(db.get(), &AppDatabase::tablesChanged);
        // The insert is posted before the worker is held, so it runs and commits first. Its change
        // notice then posts the thirty re-runs, which wait behind the held job.
        insertLogged(QStringLiteral("a"));
        holdWorker();
        ASSERT_TRUE(waitUntil([&] { return changes.count() == 1; })); // the thirty re-runs are posted
        // Drops the thirty first "read" entries and the "a" entry, so the tests see only what runs
        // after `release`.
        log->entries.clear();
    }
};

TEST_F(QueuedRefreshes, WritePostedAfterThemCommitsBeforeThem)
{
    // The sale is posted after the thirty re-runs were queued.
    QFuture<void> sale = insertLogged(QStringLiteral("sale"));
    release.release();
    sale.waitForFinished();
    // 31 entries are the sale plus one re-run per query.
    ASSERT_TRUE(waitUntil([&] { return log->all().size() == 31; }));
    const QStringList order = log->all();
    EXPECT_EQ(order.first(), QStringLiteral("sale"));
    // Each query re-ran exactly once, although the sale changed `items` again after the re-runs
    // were posted.
    EXPECT_EQ(order.count(QStringLiteral("read")), 30) << "the re-runs after the sale see it: no third run";
    // Two rows: "a" from SetUp and "sale".
    for (auto &query : queries)
        EXPECT_EQ(valueWhen(*query, [](qint64 n) { return n == 2; }), 2);
}

TEST_F(QueuedRefreshes, CloseReturnsAtOnceDropsThemAndLosesNoWrite)
{
    QList<QFuture<void>> writes;
    for (int i = 0; i < 3; ++i)
        writes.append(insertLogged(QStringLiteral("w%1").arg(i)));
    // The three writes and the close are all posted while the worker is held.
    QFuture<void> closed = db->close(); // returns while the worker is still held
    EXPECT_FALSE(closed.isFinished());
    for (auto &query : queries)
        EXPECT_TRUE(query->isEnded());
    release.release();
    closed.waitForFinished();
    for (auto &write : writes)
        EXPECT_NO_THROW(write.waitForFinished());
    // No "read" entry appears, so the queued re-runs were dropped, while the three writes ran in
    // the order they were posted.
    EXPECT_EQ(log->all(), (QStringList{QStringLiteral("w0"), QStringLiteral("w1"), QStringLiteral("w2")}));

    db.reset();
    auto reopened = AppDatabase::open(env.filePath(QStringLiteral("shop.sqlite")), testSchema());
    // Four rows: "a" from SetUp plus w0, w1 and w2.
    EXPECT_EQ(await(reopened->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); })), 4);
}

TEST_F(WorkerScheduling, RunningRefreshGivesWayToAJobAndRunsAgainAfterIt)
{
    // Long enough that the job is posted while it runs.
    auto started = std::make_shared<std::atomic<int>>(0);
    // The recursive count up to 4,000,000 keeps the refresh running long enough for the sale to be
    // posted in the middle of it.
    auto slow = db->watch({QStringLiteral("items")}, [started](SqlConnection &c) {
        ++*started;
        return c
            .selectValue(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                        "WHERE i < 4000000) SELECT COUNT(*) FROM n"))
            .toLongLong();
    });
    ASSERT_TRUE(waitUntil([&] { return started->load() == 1; }));
    QFuture<void> sale = insertLogged(QStringLiteral("sale"));
    sale.waitForFinished();
    // The sale finished while the query still had no value, so the job did not wait for the
    // refresh to end.
    EXPECT_TRUE(slow->value().isLoading()) << "the job waited for the whole refresh";
    EXPECT_EQ(awaitValue(*slow, 60000), 4000000);
    // At least two starts: the run that gave way to the job, and the run after it.
    EXPECT_GE(started->load(), 2);
}

TEST_F(WorkerScheduling, ResultEqualToTheLastOneEmitsNothing)
{
    auto runs = std::make_shared<std::atomic<int>>(0);
    // Counts only rows named 'riz', so inserting another name re-runs the query without changing
    // its result.
    auto named = db->watch({QStringLiteral("items")}, [runs](SqlConnection &c) {
        ++*runs;
        return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM items WHERE name = 'riz'")).toLongLong();
    });
    EXPECT_EQ(awaitValue(*named), 0);
    int changes = 0;
    QObject::connect(named.get(), &LiveSourceBase::changed, named.get(), [&changes] { ++changes; });

    insertItem(*db, QStringLiteral("huile")).waitForFinished();
    // The second run is the re-run caused by the "huile" insert; its result is 0 again.
    ASSERT_TRUE(waitUntil([&] { return runs->load() == 2; }));
    // The condition never holds, so this only waits 100 ms, which leaves time for a late `changed`
    // signal to arrive.
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(changes, 0);

    insertItem(*db, QStringLiteral("riz")).waitForFinished();
    // Inserting "riz" turns the count from 0 to 1, so this time a value is emitted.
    EXPECT_EQ(nextValue(*named), 1);
}

TEST_F(WorkerScheduling, FileLockedForAMomentOpensAtALaterJob)
{
    const QString path = env.filePath(QStringLiteral("locked.sqlite"));
    auto other = SqlConnection::open(path);
    // The other connection holds an exclusive lock on a new file before the database first touches
    // it.
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));

    // The 50 ms busy timeout makes the first job fail quickly instead of waiting.
    auto locked = AppDatabase::open(path, testSchema(), 50);
    try {
        await(locked->run([](SqlConnection &c) { return c.userVersion(); }));
        FAIL() << "the locked file opened";
    } catch (const SqlError &error) {
        // Opening cannot go through under the lock, so the first job fails with `databaseBusy`.
        EXPECT_EQ(error.errorCode(), ErrorCode::databaseBusy);
    }

    other->executeScript(QStringLiteral("COMMIT;"));
    // Once the lock is gone, a later job opens the file and sees version 25, the version set by
    // `testSchema`.
    EXPECT_EQ(await(locked->run([](SqlConnection &c) { return c.userVersion(); })), 25);
}

TEST_F(WorkerScheduling, StatementsWaitOutALockThatEndsWithinTheBusyTimeout)
{
    // The database is opened first, so the lock below is met by the insert and not by the opening.
    await(db->run([](SqlConnection &) {})); // opened
    auto other = SqlConnection::open(env.filePath(QStringLiteral("shop.sqlite")));
    other->executeScript(QStringLiteral("BEGIN EXCLUSIVE;"));
    std::unique_ptr<QThread> unlocker(QThread::create([&other] {
        // The lock is released after 200 ms while the insert is waiting; the test expects the
        // insert to wait it out rather than fail.
        QThread::msleep(200);
        other->executeScript(QStringLiteral("COMMIT;"));
    }));
    unlocker->start();
    EXPECT_NO_THROW(insertItem(*db, QStringLiteral("riz")).waitForFinished());
    unlocker->wait();
}

TEST_F(WorkerScheduling, MisusesFailClearlyInsteadOfHanging)
{
    // A job that would wait for another job of its own database.
    const std::string nested = failureOf<std::logic_error>(db->run([this](SqlConnection &) {
        // The outer job waits on a job of the same database, which would deadlock; the `run` call
        // inside the job throws `logic_error` instead.
        return db->run([](SqlConnection &) { return 1; }).result();
    }));
    EXPECT_NE(nested.find("cannot start another job of the same database"), std::string::npos) << nested;

    // A job that leaves its transaction open: rolled back, and the job fails.
    const std::string open = failureOf<std::logic_error>(db->run([](SqlConnection &c) {
        // The job returns with its BEGIN still open.
        c.executeScript(QStringLiteral("BEGIN;"));
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('riz')"));
    }));
    EXPECT_NE(open.find("left a transaction open"), std::string::npos) << open;
    EXPECT_FALSE(await(db->run([](SqlConnection &c) { return c.inTransaction(); })));
    // Zero rows: the insert made inside the open transaction was rolled back.
    EXPECT_EQ(await(db->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); })), 0);

    // A continuation, which the worker may run once the job is over, may still post.
    std::optional<QFuture<int>> posted;
    // The continuation may run on the worker after the job has ended, and a `run` posted from it
    // must still work.
    db->run([](SqlConnection &) { return 1; })
        .then([this, &posted](int) { posted = db->run([](SqlConnection &) { return 2; }); })
        .waitForFinished();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->result(), 2);
}

using WorkerSchedulingDeathTest = WorkerScheduling;

TEST_F(WorkerSchedulingDeathTest, DestroyingTheDatabaseFromItsOwnJobStopsWithAMessage)
{
    // The "threadsafe" style re-runs the test binary for the death test, which gtest needs once
    // other threads, here the worker, exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // `release` leaves the unique_ptr empty, so it does not delete the database a second time
    // after the job has deleted it.
    EXPECT_DEATH(
        {
            AppDatabase *raw = db.release();
            raw->run([raw](SqlConnection &) { delete raw; }).waitForFinished();
        },
        "destroyed by one of its own jobs");
}

} // namespace
