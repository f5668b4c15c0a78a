/*
 * Tests how a live query made with watch() runs its job, then runs it again after each commit to
 * the tables it names, and hands each result to its changed signal. The fixture opens a database
 * in a temporary folder and counts job runs in a shared atomic. It also records every value a
 * query announces, so tests can wait on the list's size and check its last entry. The cases cover
 * transactions, bursts of commits, failing runs, raw statements, closing, opening errors, release
 * and cancel, and two databases side by side.
 */
#include "data/local/app_database.h"

#include "data/local/database_closed_error.h"
#include "data/local/sql/sql_connection.h"
#include "data/local/test_schema.h"
#include "support/temp_env.h"

#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using korvi::data::AppDatabase;
using korvi::data::LiveQuery;
using korvi::core::LiveSourceBase;
using korvi::data::SqlConnection;
using namespace korvi::test;

namespace {

// Spins the event loop for a while, so that anything queued has a chance to arrive.
void settle(int ms = 100)
{
    // The predicate never holds, so this always waits the full ms and ignores waitUntil's result.
    waitUntil([] { return false; }, ms);
}

class LiveQueryTest : public ::testing::Test
{
protected:
    TempEnv env;
    // env is declared first, so its folder exists when this initializer runs.
    std::unique_ptr<AppDatabase> db = AppDatabase::open(env.filePath(QStringLiteral("shop.sqlite")), testSchema());
    // The job lambda keeps its own copy of this pointer, so the counter lives as long as any copy
    // of the job.
    std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);

    // A live count of `items`, with the values it gave and the number of runs.
    struct Watched
    {
        std::shared_ptr<LiveQuery<qint64>> query;
        // Held by a shared_ptr that the changed handler captures, so the list outlives the Watched
        // returned by value.
        std::shared_ptr<QList<qint64>> values = std::make_shared<QList<qint64>>();
    };

    // Whatever tables are passed, the job always counts items rows and bumps runs each time it
    // executes.
    Watched watchItems(QSet<QString> tables = {QStringLiteral("items")})
    {
        Watched watched;
        watched.query = db->watch(tables, [runs = runs](SqlConnection &c) {
            ++*runs;
            return countRows(c, QStringLiteral("items"));
        });
        auto *query = watched.query.get();
        // The query is the connection's context object, so the handler goes away with the query.
        // Loading and error states are not recorded, only values.
        QObject::connect(query, &LiveSourceBase::changed, query, [query, values = watched.values] {
            if (query->value().hasValue())
                values->append(query->value().value());
        });
        return watched;
    }

    void write(const QString &sql)
    {
        // Waits on the job's future, so the write has committed before the test goes on.
        db->run([sql](SqlConnection &c) { c.execute(sql); }).waitForFinished();
    }
};

TEST_F(LiveQueryTest, GivesTheCurrentResultThenANewOneAfterEachCommitToItsTables)
{
    Watched items = watchItems();
    // Right after watch(), before the first run delivers, the value is still loading.
    EXPECT_TRUE(items.query->value().isLoading());
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 1; }));
    EXPECT_EQ(items.query->value().value(), 0);

    insertItem(*db, QStringLiteral("riz")).waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 2; }));
    EXPECT_EQ(items.values->last(), 1);

    // A DELETE without WHERE is a write like any other.
    write(QStringLiteral("DELETE FROM items"));
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 3; }));
    EXPECT_EQ(items.values->last(), 0);

    // Writes to other tables run nothing.
    const int before = *runs;
    write(QStringLiteral("INSERT INTO notes (body) VALUES ('x')"));
    // Leaves time for a rerun to show up; none may, since notes is not among the watched tables.
    settle();
    EXPECT_EQ(*runs, before);
    EXPECT_EQ(items.values->size(), 3);
}

TEST_F(LiveQueryTest, SeesATransactionsWritesOnlyOnceCommitted)
{
    Watched items = watchItems();
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 1; }));

    auto inserted = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    // After its two inserts the body signals inserted, then blocks on release. This holds the
    // transaction open while the test checks that neither the live query nor a second job sees the
    // rows.
    auto saved = db->transaction([inserted, release](SqlConnection &c) {
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('riz')"));
        c.execute(QStringLiteral("INSERT INTO items (name) VALUES ('huile')"));
        inserted->release();
        release->acquire();
    });
    // A job received during the transaction waits for its end.
    auto counted = db->run([](SqlConnection &c) { return countRows(c, QStringLiteral("items")); });
    // Returns once both inserts are done inside the still open transaction.
    inserted->acquire();
    settle();
    EXPECT_EQ(items.values->size(), 1);
    EXPECT_FALSE(counted.isFinished());

    // Lets the transaction commit; the queued count job then runs after it and sees both rows.
    release->release();
    saved.waitForFinished();
    EXPECT_EQ(counted.result(), 2);
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 2; }));
    EXPECT_EQ(items.values->last(), 2);
}

TEST_F(LiveQueryTest, BurstOfCommitsGivesFewRunsAndEndsOnTheLastState)
{
    Watched items = watchItems();
    // The insert futures are not awaited, so the 50 commits pile up while the query may be
    // running.
    for (int i = 0; i < 50; ++i)
        insertItem(*db, QStringLiteral("article %1").arg(i));
    ASSERT_TRUE(waitUntil([&] { return !items.values->isEmpty() && items.values->last() == 50; }));
    settle();
    EXPECT_EQ(items.values->last(), 50);
    // Fifty commits may yield at most 3 values and 3 runs, and the last value must still be 50.
    EXPECT_LE(items.values->size(), 3) << "one value per write is not coalescing";
    EXPECT_LE(*runs, 3);
}

TEST_F(LiveQueryTest, FailingRunGivesAnErrorAndTheNextWriteRunsItAgain)
{
    // The table is named in capitals, yet inserts into items rerun the query, so table matching
    // ignores case.
    auto query = db->watch({QStringLiteral("ITEMS")}, [](SqlConnection &c) {
        const qint64 count = countRows(c, QStringLiteral("items"));
        // Fails only at exactly one row: the first insert gives an error, the second gives 2
        // again.
        if (count == 1)
            throw std::invalid_argument("Quantité invalide");
        return count;
    });
    ASSERT_TRUE(waitUntil([&] { return query->value().hasValue(); }));
    insertItem(*db, QStringLiteral("riz"));
    ASSERT_TRUE(waitUntil([&] { return query->value().hasError(); }));
    EXPECT_EQ(query->value().errorMessage(), QStringLiteral("Quantité invalide"));
    // value() rethrows the job's exception with its original type.
    EXPECT_THROW(query->value().value(), std::invalid_argument);
    insertItem(*db, QStringLiteral("huile"));
    ASSERT_TRUE(waitUntil([&] { return query->value().hasValue(); }));
    EXPECT_EQ(query->value().value(), 2);
}

TEST_F(LiveQueryTest, AnnouncedTablesRerunButRawStatementsDoNot)
{
    Watched items = watchItems();
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 1; }));
    // customStatement commits without telling which tables changed, so the query must stay at its
    // first value.
    db->customStatement(QStringLiteral("INSERT INTO items (name) VALUES ('riz')")).waitForFinished();
    settle();
    EXPECT_EQ(items.values->size(), 1);

    // Announcing the table by hand starts the rerun that finds the row.
    db->notifyTablesChanged({QStringLiteral("items")});
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 2; }));
    EXPECT_EQ(items.values->last(), 1);
}

TEST_F(LiveQueryTest, NothingIsEmittedAfterClose)
{
    Watched items = watchItems();
    ASSERT_TRUE(waitUntil([&] { return items.values->size() == 1; }));
    int ended = 0;
    QObject::connect(items.query.get(), &LiveSourceBase::ended, [&ended] { ++ended; });

    // The insert was received before close(): it commits, but the query has ended.
    insertItem(*db, QStringLiteral("riz"));
    // close() ends the query before it returns: ended has fired once already.
    db->close();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(items.query->isEnded());
    // Destroying the database after close must neither deliver the pending insert's result nor end
    // the query again.
    db.reset();
    settle();
    EXPECT_EQ(items.values->size(), 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(LiveQueryTest, QueryMadeAfterCloseFailsAndEnds)
{
    db->close();
    // Watching a closed database still gives a query, already ended, whose value throws
    // DatabaseClosedError.
    auto query = db->watch({QStringLiteral("items")}, [](SqlConnection &) { return 1; });
    EXPECT_TRUE(query->isEnded());
    EXPECT_THROW(query->value().value(), korvi::data::DatabaseClosedError);
}

TEST_F(LiveQueryTest, OpeningErrorReachesTheQuery)
{
    // A folder that cannot be made, because a file has its name.
    QFile blocker(env.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // open() still returns a database when its folder cannot be made; the failure appears later,
    // as the query's value throwing SqlError.
    auto unreachable = AppDatabase::open(env.filePath(QStringLiteral("blocker/shop.sqlite")), testSchema());
    auto query = unreachable->watch({QStringLiteral("items")}, [](SqlConnection &) { return 1; });
    ASSERT_TRUE(waitUntil([&] { return !query->value().isLoading(); }));
    EXPECT_THROW(query->value().value(), korvi::data::SqlError);
}

TEST_F(LiveQueryTest, ReleasedWhenNobodyHoldsItAndCancelStopsIt)
{
    std::weak_ptr<LiveQuery<qint64>> released;
    {
        Watched items = watchItems();
        released = items.query;
    } // dropped while its first run may still be under way
    // With the last shared_ptr gone the query is destroyed, even though its first run may not have
    // finished.
    EXPECT_TRUE(released.expired());

    Watched kept = watchItems();
    ASSERT_TRUE(waitUntil([&] { return kept.values->size() == 1; }));
    // The future cancel() returns is already finished here. Afterwards commits no longer run the
    // job, yet the query is not ended.
    EXPECT_TRUE(kept.query->cancel().isFinished());
    const int before = *runs;
    insertItem(*db, QStringLiteral("riz")).waitForFinished();
    settle();
    EXPECT_EQ(*runs, before);
    EXPECT_EQ(kept.values->size(), 1);
    EXPECT_FALSE(kept.query->isEnded());
}

TEST(LiveQueryDatabases, QueriesOfTwoDatabasesAreIndependent)
{
    TempEnv env;
    auto first = AppDatabase::open(env.filePath(QStringLiteral("a.sqlite")), testSchema());
    auto second = AppDatabase::open(env.filePath(QStringLiteral("b.sqlite")), testSchema());
    auto count = [](SqlConnection &c) { return countRows(c, QStringLiteral("items")); };
    // The same job is watched on each database; each query follows only its own database's commits
    // and close.
    auto inFirst = first->watch({QStringLiteral("items")}, count);
    auto inSecond = second->watch({QStringLiteral("items")}, count);
    ASSERT_TRUE(waitUntil([&] { return inFirst->value().hasValue() && inSecond->value().hasValue(); }));

    insertItem(*second, QStringLiteral("riz")).waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return inSecond->value().value() == 1; }));
    EXPECT_EQ(inFirst->value().value(), 0);

    first->close();
    EXPECT_TRUE(inFirst->isEnded());
    EXPECT_FALSE(inSecond->isEnded());
    insertItem(*second, QStringLiteral("huile")).waitForFinished();
    ASSERT_TRUE(waitUntil([&] { return inSecond->value().value() == 2; }));
}

} // namespace
